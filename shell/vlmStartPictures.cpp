/*
 * Decodes the start-up pictures, on a second thread when the program folder can be guessed early.
 * The early constructor finds the folder and starts the read; Take waits for that read and hands
 * over its result, or reads again when the folder is another one.
 */
#include "shell/vlmStartPictures.h"

#include "platform/vlmQtSettingsStore.h"
#include "playerdata/vlmDataFolders.h"
#include "playerdata/vlmOptions.h"
#include "shell/vlmPictureFile.h"
#include "shell/vlmProgramFolder.h"

#include <filesystem>

vlmStartPictures vlmStartPictures::Read(const std::string& folder) {
    vlmStartPictures pictures;
    pictures.folder = folder;
    const auto at = [&folder](const std::string& name) {
        return vlmReadPicture(QString::fromStdString(folder + "/" + name));
    };
    pictures.splash = at("splash.iface");
    pictures.interface = vlmInterfaceCuts::From(at("quillon.iface"));
    for (const char* size : {"16x16", "32x32", "48x48", "64x64"})
        pictures.icons.push_back(at(std::string("icons/hicolor/") + size + "/apps/quillon.png"));
    return pictures;
}

vlmEarlyPictures::vlmEarlyPictures() {
    vlmQtSettingsStore store(vlmDataFolders::SettingsFile());
    vlmOptions options(store);
    options.LoadGlobal();
    std::error_code error;
    // A link that cannot be read sets the error code instead of throwing, and the search then gets
    // an empty program path.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    folder_ = vlmProgramFolder::Find(vlmProgramFolder::Candidates(
        error ? std::string() : program.string(), options.ProgramFolder()));
    if (folder_)
        reading_ = std::async(std::launch::async,
                              [folder = *folder_] { return vlmStartPictures::Read(folder); });
}

vlmStartPictures vlmEarlyPictures::Take(const std::string& folder) {
    if (reading_.valid()) {
        // get() waits for the reader and empties the future, so a second Take reads the files
        // itself.
        vlmStartPictures pictures = reading_.get();
        if (folder_ == folder) return pictures;
    }
    return vlmStartPictures::Read(folder);
}
