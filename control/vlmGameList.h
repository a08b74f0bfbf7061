#pragma once
// The game chooser screen, headless: one item per catalogue game with the
// current player's statistics summary, the four views, the ten columns with
// their sort keys, widths and order, the current group, the status text, the
// menu and pop-up state, the tool bar, and starting a game by selection,
// name or chance. The window shows what this decides and passes the
// player's actions back; what lies outside the list (opening a game, help,
// the statistics dialog) is asked of a vlmGameListHost.

#include "control/vlmGame.h"
#include "control/vlmGameListColumns.h"
#include "control/vlmMenus.h"
#include "definitions/vlmGroupCodes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class vlmGameCatalogue;
class vlmGameGroups;
class vlmGameInfo;
class vlmOptions;

// What the list asks of the window around it.
class vlmGameListHost {
public:
    virtual ~vlmGameListHost() = default;
    // Makes and initialises the game. True when it opened: the window then
    // replaces the list by the game once the list's command has returned.
    // False leaves the player on the list.
    virtual bool StartGame(const vlmGameInfo& game) = 0;
    virtual void OpenHelp(std::int32_t topic) = 0;
    // The statistics dialog of the game; the list is filled again after it.
    virtual void ShowStatistics(const vlmGameInfo& game) = 0;
    virtual void BackupStatistics() {}
    // True when statistics were restored; the list is then filled again.
    virtual bool RestoreStatistics() { return false; }
};

namespace vlmListView {
enum Code : std::int32_t { largeIcons = 0, smallIcons = 1, list = 2, details = 3 };
inline constexpr std::int32_t kLast = 3;
} // namespace vlmListView

class vlmGameList : public vlmGame {
public:
    static constexpr std::int32_t kGeneralHelpTopic = 1000;
    static constexpr const char* kCatalogueFailed =
        "Unable to load solitaire game file (quillon.vlmgames).\n";
    // The tool bar's player list: a gap of 160 pixels at the left end of
    // the bar holding a drop-down list of 152 by 128 pixels at (4, 4).
    static constexpr std::int32_t kPlayerGap = 160;
    static constexpr std::int32_t kPlayerBoxX = 4, kPlayerBoxY = 4;
    static constexpr std::int32_t kPlayerBoxWidth = 152, kPlayerBoxHeight = 128;

    // The catalogue, groups, options and host must outlive the list. The
    // options are the current player's; the list reads and sets "view",
    // "sort" and "filter" in them and reads the summaries and column
    // settings from their store.
    vlmGameList(const vlmGameCatalogue& catalogue, const vlmGameGroups& groups, vlmOptions& options,
                vlmGameListHost& host);

    // Reads the column settings, view, current group and sort key, and fills
    // the list. False (with `Message()` the reason) when the catalogue holds
    // no game.
    bool Initialize() override;
    // Saves the column settings when in the details view.
    void Close() override;

    // ------------------------------------------------------------ commands

    void New() override;            // Play: the selected game
    void Enter() override;          // the selected game
    void Random() override;         // a game drawn from the list
    void Hint() override;           // Rules: the selected game's help topic
    void Rules() override;          // Games (F1): the general topic
    void Statistics() override;     // the selected game's statistics
    void Snapshot() override;       // Backup Statistics
    void UndoToSnapshot() override; // Restore Statistics
    void SetView(std::int32_t view) override;
    void ResetView() override; // default widths and order, list filled again
    void PlayerChanged(const std::string& player) override;
    void Refresh() override;
    std::string ToolTip(std::int32_t command) const override;
    std::vector<vlmCommandState> MenuState() const override;

    // -------------------------------------------------- the player's actions

    // -1 clears the selection; other indexes out of range are ignored.
    void SelectItem(std::int32_t index);
    // A double click on an item.
    void Activate(std::int32_t index);
    // The first catalogue game whose name or base name is `name`, regardless
    // of case; false (the list stays) when none is or it does not open.
    bool StartByName(std::string_view name);
    // A click on the header of `column`: sorts by it, then in reverse.
    void ClickColumn(std::int32_t column);
    // A double click on the header: catalogue order again.
    void DoubleClickHeader();
    void SetColumnWidth(std::int32_t column, std::int32_t width);
    // Ignored unless it names each column once.
    void SetColumnOrder(const std::array<std::int32_t, vlmListColumn::kCount>& order);
    // The current group by index into the groups; out of range gives 0.
    void SetCurrentGroup(std::int32_t index);
    void SetDisplaySize(vlmDisplaySize display) { display_ = display; }

    // ----------------------------------------------------------- what shows

    const std::vector<vlmGameListItem>& Items() const { return items_; }
    std::int32_t Selected() const { return selected_; }
    std::int32_t View() const;
    std::int32_t SortKey() const;
    std::int32_t CurrentGroup() const;
    const vlmListColumnSettings& Columns() const { return columns_; }
    // Whether an item's game belongs to the current group; the filters that
    // follow a player's data use his statistics summary and favourites.
    bool InCurrentGroup(std::int32_t index) const;
    std::string StatusText() const;
    std::vector<vlmMenuItem> PopupMenu() const;
    std::vector<vlmToolButton> ToolBar() const;
    // The player names of the player box and the current one's index (-1
    // when he is not among them).
    std::vector<std::string> PlayerNames() const;
    std::int32_t CurrentPlayerIndex() const;
    const std::string& Message() const { return message_; }
    bool IsClosed() const { return closed_; }

private:
    void Fill();
    void Sort();
    // In the views without columns the order follows the current group.
    std::int32_t EffectiveSortKey() const;
    void Start(const vlmGameInfo& game);
    bool PassesPlayerFilter(const vlmGameListItem& item, std::int32_t filter) const;

    const vlmGameCatalogue& catalogue_;
    const vlmGameGroups& groups_;
    vlmOptions& options_;
    vlmGameListHost& host_;
    std::vector<vlmGameListItem> items_;
    std::int32_t selected_ = -1;
    vlmListColumnSettings columns_ = vlmListColumnSettings::Defaults();
    // Until the player's columns are read, columns_ holds only defaults,
    // which must not be stored over his own.
    bool columnsRead_ = false;
    vlmDisplaySize display_;
    std::string message_;
    bool closed_ = false;
};
