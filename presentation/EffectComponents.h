#pragma once
// Registers the presentation components that templates and scenes may name ("EffectShowcase",
// "ShowroomScene"). The app calls it with the game's other registrations.
namespace Project {
void RegisterEffectComponents();
}
