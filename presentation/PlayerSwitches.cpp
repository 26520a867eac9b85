/*
 * Holds one non-owning pointer to the current switches, null until Install sets it; each Install
 * replaces the last.
 */
#include "presentation/PlayerSwitches.h"

namespace Project {
namespace {
const PlayerSwitches* g_installed = nullptr;
}  // namespace

const PlayerSwitches* PlayerSwitches::Installed() { return g_installed; }
void PlayerSwitches::Install(const PlayerSwitches* switches) { g_installed = switches; }

}  // namespace Project
