#pragma once
// The card-back chooser: a strip of six back pictures of the chosen backs
// file with a selection, a scroll bar, and a list of the card sets that have
// backs. The loaded backs belong to the display; the host swaps the backs
// file and says how many backs the new one holds.

#include <cstdint>
#include <string>
#include <vector>

class vlmBackSetHost {
public:
    virtual ~vlmBackSetHost() = default;
    // Makes the set with this description (matched without regard to case)
    // the backs file and reloads the backs at the current card size; the
    // number of backs it holds.
    virtual int UseBackSet(const std::string& description) = 0;
    // The current back index (option "cardback").
    virtual int CurrentBack() const = 0;
    // Makes back `index` the display's back and the "cardback" option.
    virtual void SetBack(int index) = 0;
};

class vlmCardBackDialog {
public:
    static constexpr const char* kCaption = "Select Card Back";
    static constexpr int kCells = 6;
    static constexpr int kGap = 4; // a cell is the back plus 2 pixels around it
    static constexpr std::uint32_t kStripColor = 0x404040;    // 0xBBGGRR
    static constexpr std::uint32_t kSelectedColor = 0x00FFFF; // yellow

    // `descriptions`: the listed sets with backs, in list order; `current`
    // the description of the backs file in use; `count` its number of backs.
    vlmCardBackDialog(vlmBackSetHost& host, std::vector<std::string> descriptions,
                      std::string current, int count);

    const std::vector<std::string>& Descriptions() const { return descriptions_; }
    const std::string& Shown() const { return shown_; }
    int Count() const { return count_; }
    int Selected() const { return selected_; }
    int First() const { return first_; }
    bool ScrollEnabled() const { return count_ >= 7; }
    int ScrollMax() const { return count_ < kCells ? 0 : count_ - kCells; }

    // One strip cell: its left edge for a back of width w is
    // slot * (w + kGap); `back` is the picture shown there, -1 for none.
    struct Cell {
        int slot;
        int back;
        bool selected;
    };
    std::vector<Cell> Cells() const;

    // A press at x pixels inside the strip, with backs w pixels wide.
    void Press(int x, int backWidth);
    enum class Scroll { lineLeft, lineRight, pageLeft, pageRight, thumb, home, end, other };
    // True when the first cell shown changed (the strip is redrawn).
    bool ScrollBy(Scroll code, int thumb = 0);
    // The list's choice; a description other than the shown one loads its
    // backs. True when the strip changed.
    bool ChooseSet(const std::string& description);
    void Ok();
    void Cancel();

private:
    void Open(int back);

    vlmBackSetHost& host_;
    std::vector<std::string> descriptions_;
    std::string remembered_;
    std::string shown_;
    int count_;
    int selected_ = 0;
    int first_ = 0;
};
