#pragma once
// The narrow services through which the show reaches the world. The Qt layer implements them
// for real screens, the export for offline rendering on a virtual clock, the tests with fakes.

namespace ss {

class Display;
class Input;
class MediaPlayers;
class SettingsStore;
class Shell;
class Timers;

struct ShowServices {
    Display& Screens;
    Timers& Time;
    Input& Controls;   // cursor and presentation panel
    Shell& System;
    SettingsStore& Store;
    MediaPlayers& Media;  // music, item sounds, video clips
};

} // namespace ss
