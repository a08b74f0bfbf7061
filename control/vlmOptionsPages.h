#pragma once
// The Options sheet without a window: six pages, each with its opening
// (Init), its changed-check (which also sets its enabling) and its Apply,
// over the options record. What a page changes beyond the options (the
// table redrawn, the bars laid out, the cards reloaded) it asks of a host.
// The sheet itself is shell/clPropertySheet. This file holds the host and
// the two pages of check boxes
// (General, Interface); the other pages have files of their own.

#include "playerdata/vlmOptions.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

// What the pages ask of the program around them. Each does nothing by
// default, so a host answers only what it has.
class vlmOptionsHost {
public:
    virtual ~vlmOptionsHost() = default;
    virtual void Refresh() {}        // the current screen redraws
    virtual void LayoutBars() {}     // tool bar and status bar, then the table
    virtual void EmptyClockPane() {} // the status bar's clock
    virtual void ReloadCards() {}    // the card sets as the options name them, current size mode
    virtual void SetSizeNumber(int /*number*/) {} // a fixed size 0..5 (0 automatic)
    virtual void RebuildBackground() {}           // from the options' current background
    virtual void OpenWebPage(const std::string& /*page*/) {}
    // Makes `name` the current player (his options loaded, the current
    // screen told); his summaries are rebuilt when `created`.
    virtual void SwitchPlayer(const std::string& /*name*/, bool /*created*/) {}
};

class vlmOptionsPageBase {
public:
    virtual ~vlmOptionsPageBase() = default;
    virtual const char* Caption() const = 0;
    virtual void Init() = 0;
    // Compares the controls with the values in use; true when Apply would
    // change something.
    virtual bool Changed() = 0;
    virtual void Apply() = 0;

    // Set by the sheet (shell/clPropertySheet): every shown page reads its
    // values again.
    std::function<void()> rereadAll;
};

// One check box bound to an option.
struct vlmOptionBox {
    const char* group;
    int control;
    const char* text;
    bool& (*option)(vlmOptions&);
};

// A page of check boxes, each bound to an option.
class vlmCheckBoxPage : public vlmOptionsPageBase {
public:
    vlmCheckBoxPage(vlmOptions& options, vlmOptionsHost& host, std::span<const vlmOptionBox> boxes);

    std::span<const vlmOptionBox> Boxes() const { return boxes_; }
    bool Checked(int control) const;
    void Check(int control, bool on);
    virtual bool Enabled(int /*control*/) const { return true; }

    void Init() override;
    bool Changed() override;
    void Apply() override;

protected:
    // After the boxes are stored; `was` holds the options as they were.
    virtual void Applied(const vlmOptions& /*options*/, const std::vector<bool>& /*was*/) {}
    bool Was(const std::vector<bool>& was, int control) const;

    vlmOptions& options_;
    vlmOptionsHost& host_;

private:
    int IndexOf(int control) const;

    std::span<const vlmOptionBox> boxes_;
    std::vector<bool> checked_;
};

// General: saving, confirmations, the two start-up windows, key labels.
class vlmOptionsPage : public vlmCheckBoxPage {
public:
    vlmOptionsPage(vlmOptions& options, vlmOptionsHost& host);
    const char* Caption() const override { return "General"; }

private:
    void Applied(const vlmOptions& options, const std::vector<bool>& was) override;
};

// Interface: bars, labels, clock, dates, scrolling, the tray icon.
class vlmInterfacePage : public vlmCheckBoxPage {
public:
    enum Control { labels = 1046, gameLabels = 1000, toolbar = 1045 };
    vlmInterfacePage(vlmOptions& options, vlmOptionsHost& host);
    const char* Caption() const override { return "Interface"; }
    // The two label boxes only while the tool bar is on.
    bool Enabled(int control) const override;

private:
    void Applied(const vlmOptions& options, const std::vector<bool>& was) override;
};
