#pragma once
// What the Options sheet and the card-back chooser ask of the program,
// answered by the shell and the game host: the bars, the screen's refresh,
// the cards, sizes and background taken again from the options, a player
// switch, web pages, and the backs file swapped while the chooser is open.

#include "control/vlmCardBackDialog.h"
#include "control/vlmOptionsPages.h"

class vlmGameHost;
class vlmShell;

class vlmShellOptionsHost final : public vlmOptionsHost {
public:
    vlmShellOptionsHost(vlmShell& shell, vlmGameHost& host) : shell_(shell), host_(host) {}

    void Refresh() override;
    void LayoutBars() override;
    void EmptyClockPane() override;
    void ReloadCards() override;
    void SetSizeNumber(int number) override;
    void RebuildBackground() override;
    void OpenWebPage(const std::string& page) override;
    void SwitchPlayer(const std::string& name, bool created) override;

private:
    vlmShell& shell_;
    vlmGameHost& host_;
};

class vlmShellBackSets final : public vlmBackSetHost {
public:
    vlmShellBackSets(vlmOptions& options, vlmGameHost& host) : options_(options), host_(host) {}

    int UseBackSet(const std::string& description) override;
    int CurrentBack() const override;
    void SetBack(int index) override;

private:
    vlmOptions& options_;
    vlmGameHost& host_;
};
