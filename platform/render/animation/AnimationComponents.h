#pragma once
// Registers the animation components under the type names templates use ("Animator",
// "SimpleAnimation"). The app and the tests call it once at start-up.
namespace Platform {
void RegisterAnimationComponents();
}
