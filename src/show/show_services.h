#pragma once
// The narrow services through which the show reaches the world. The Qt layer implements them
// for real screens, the export for offline rendering on a virtual clock, the tests with fakes.

namespace ss {

class BannerWindow;
class Display;
class Http;
class Input;
class MediaPlayers;
class SettingsStore;
class Shell;
class TextEngine;
class Timers;
class Wallpaper;

struct ShowServices {
    Display& Screens;
    Timers& Time;
    Input& Controls;  // cursor and presentation panel
    Shell& System;
    SettingsStore& Store;
    MediaPlayers& Media;  // music, item sounds, video clips
    TextEngine& Text;     // fonts and the user's language (render/text_engine.h)
    Wallpaper& DesktopWallpaper;
    BannerWindow& Banner;  // the exit banner
    Http& Web;             // feeds, the update list and its media (online/http.h); offline it fails every request
};

}  // namespace ss
