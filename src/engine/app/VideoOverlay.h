#pragma once

namespace engine {

class Application;
class VideoAdPlayer;

// Draws the publisher's video over each frame while it plays. The video covers the game: while
// it plays every input event is its own, and a tap on its close button closes it.
void InstallVideoOverlay(Application& app, VideoAdPlayer& player);

}  // namespace engine
