// The shell's saved-game commands: Save and Open in a game, and a file
// named on the command line.
#include "definitions/vlmKeywords.h"
#include "playerdata/vlmOpenSavedGame.h"
#include "playerdata/vlmSavedGame.h"
#include "shell/vlmQtPromptDialog.h"
#include "shell/vlmShell.h"

#include <QFileDialog>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace {

constexpr const char* kFilter = "Quillon files (*.velmora);;All files (*.*)";
constexpr const char* kOverwrite = "Do you want to overwrite the existing file?";
constexpr const char* kSaveTitle = "Save Game";

// The file the player chose, or nothing.
std::optional<std::string> ChooseFile(QWidget* owner, bool saving) {
    QFileDialog dialog(owner, saving ? "Save" : "Open", vlmPickerStartFolder(), kFilter);
    if (saving) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The extension typed stays; without one the file gets ours.
        dialog.setDefaultSuffix("velmora");
        // The overwrite question is our own Prompt box.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!dialog.exec() || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

} // namespace

void vlmShell::SaveGame() {
    vlmGameScreen* screen = host_.Screen();
    if (!screen) return;
    screen->Settle();
    const auto path = ChooseFile(&window_, true);
    if (!path) return;
    if (QFileInfo::exists(QString::fromStdString(*path)) && !prompter_.Ask(kOverwrite, kSaveTitle))
        return;
    // A failed write is told; the game goes on as it was.
    std::string why;
    if (!vlmWriteSavedGame(
            vlmSavedGameOf(screen->Session().Game(), screen->Control().Clock().Elapsed()), *path,
            {}, &why))
        prompter_.Tell("The game could not be saved to \"" + *path + "\": " + why + ".",
                       kSaveTitle);
}

void vlmShell::OpenGame() {
    vlmGameScreen* screen = host_.Screen();
    if (!screen) return;
    screen->Settle();
    if (const auto path = ChooseFile(&window_, false)) {
        OpenGameFile(*path);
        return;
    }
    // Without a file the game goes on as after a restore.
    screen->Control().ContinueRestored(screen->Control().Clock().Elapsed());
    screen->Graphics().RedrawTable();
    host_.Table().Flush();
}

void vlmShell::OpenGameFile(const std::string& path) {
    const auto name = vlmReadSavedGameName(path);
    if (!name) {
        vlmMoveHistory moves;
        vlmSavedGame saved;
        saved.history = &moves;
        vlmReadSavedGame(saved, path);
        prompter_.Tell("\"" + path + "\" " +
                           (saved.problem.empty() ? "is not a saved game" : saved.problem) + ".",
                       "Open");
        ContinueAfterOpen({}, path);
        return;
    }
    vlmGameScreen* screen = host_.Screen();
    if (!screen || !vlmKeywords::SameWord(screen->Session().Game().Name(), *name)) {
        // The file's own game is opened first (from the list, as the
        // player would).
        if (!StartByName(*name)) {
            prompter_.Tell("\"" + path + "\" is saved for the game \"" + *name +
                               "\", which is not in the game list.",
                           "Open");
            return;
        }
        screen = host_.Screen();
        if (!screen || !vlmKeywords::SameWord(screen->Session().Game().Name(), *name)) return;
    }
    ContinueAfterOpen(vlmOpenSavedGame(screen->Session().Game(), path), path);
}

void vlmShell::ContinueAfterOpen(const vlmOpenOutcome& outcome, const std::string& path) {
    vlmGameScreen* screen = host_.Screen();
    if (!screen) return;
    const std::int32_t elapsed = screen->Control().Clock().Elapsed();
    // A file that does not verify leaves its number dealt afresh; one that
    // cannot be read leaves the game as it was.
    screen->Control().ContinueRestored(outcome.kind == vlmOpenOutcome::opened ? outcome.elapsed
                                       : outcome.kind == vlmOpenOutcome::unreadable ? elapsed
                                                                                    : 0);
    screen->Graphics().RedrawTable();
    host_.Table().Flush();
    host_.Refresh();
    if (outcome.kind != vlmOpenOutcome::opened && !outcome.problem.empty())
        prompter_.Tell("\"" + path + "\" " + outcome.problem + ".", "Open");
}
