#pragma once
// The browser build's frame loop: the browser calls for each frame (at the display's rate) instead of
// a loop of our own, which would freeze the page. Call it last in main(): it does not return, and
// main()'s locals (the engine, the bot) stay alive for as long as the page runs.
namespace Platform {

class Engine;

// Runs frames until quit is requested or maxFrames frames ran (maxFrames < 0: no limit).
[[noreturn]] void RunInBrowser(Engine& engine, long long maxFrames);

}  // namespace Platform
