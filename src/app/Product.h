#pragma once
// The product's own names, which the engine takes from the app: the window's title, the folder of
// the saved game under $XDG_DATA_HOME, the user agent of web requests.
struct Product {
    static constexpr const char* kTitle = "Coin Pusher";
    static constexpr const char* kDataFolder = "coinpusher";
    static constexpr const char* kUserAgent = "coinpusher";
};
