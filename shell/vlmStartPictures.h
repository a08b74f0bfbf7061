#pragma once
// The pictures start-up shows: the splash, the tool-bar strip and the
// program's icon in the sizes a title bar and a task bar use (the window
// system is handed every size at once; the largest ones would cost a
// megabyte for a picture no title bar shows). They are decoded on another
// core while the application connects to the window system, from the
// program folder as start-up will find it.

#include "shell/vlmInterfaceParts.h"

#include <QImage>
#include <future>
#include <optional>
#include <string>
#include <vector>

struct vlmStartPictures {
    std::string folder;
    QImage splash;
    // The pieces of "quillon.iface" the window shows.
    vlmInterfaceCuts interface;
    std::vector<QImage> icons;

    // Reads them from `folder` (any thread).
    static vlmStartPictures Read(const std::string& folder);
};

// The pictures of the program folder, started early; `Take` gives them for
// the folder start-up settled on, reading them then if the early guess was
// another folder or none.
class vlmEarlyPictures {
public:
    // Before the application exists: guesses the folder from the program's
    // own path and the stored one, and starts reading.
    vlmEarlyPictures();
    vlmStartPictures Take(const std::string& folder);

private:
    std::optional<std::string> folder_;
    std::future<vlmStartPictures> reading_;
};
