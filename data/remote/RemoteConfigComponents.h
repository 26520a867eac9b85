#pragma once
// Registers the remote-configuration components under the type names templates use for them.

namespace Project {

void RegisterRemoteConfigComponents();

}  // namespace Project
