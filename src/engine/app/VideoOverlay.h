#pragma once

namespace engine {

class Application;
class VideoAdPlayer;

// Draws the publisher's video over each frame while it plays. The video covers the game: while
// it plays every input event is its own, a tap on its close button closes it, and the rest of
// that tap (its moves and release) reaches nothing under it.
void InstallVideoOverlay(Application& app, VideoAdPlayer& player);

}  // namespace engine
