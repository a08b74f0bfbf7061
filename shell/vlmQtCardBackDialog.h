#pragma once
// The card-back chooser (template 144) and Custom Card Size (template 147).

#include "control/vlmCardBackDialog.h"
#include "control/vlmCustomSizeDialog.h"
#include "shell/clDialog.h"

#include <QImage>
#include <functional>

class QComboBox;
class QScrollBar;
class vlmQtBackStrip;

class vlmQtCardBackDialog : public clDialog {
public:
    // `picture(i)`: back i of the loaded backs file, all `backSize` pixels.
    using Picture = std::function<QImage(int)>;
    vlmQtCardBackDialog(vlmCardBackDialog& model, QSize backSize, Picture picture, QWidget* owner);

protected:
    bool Ok() override;
    bool Cancel() override;

private:
    void ShowScroll();

    vlmCardBackDialog& model_;
    vlmQtBackStrip* strip_;
    QScrollBar* scroll_;
};

// ChooseCardBack(): true when it closed with OK (the callers then lay out
// the bars and refresh the screen).
bool vlmChooseCardBack(vlmCardBackDialog& model, QSize backSize,
                       vlmQtCardBackDialog::Picture picture, QWidget* owner);

class vlmQtCustomSizeDialog : public clDialog {
public:
    vlmQtCustomSizeDialog(vlmCustomSizeDialog& model, QWidget* owner);

protected:
    bool Ok() override;

private:
    vlmCustomSizeDialog& model_;
};

// The size chosen, or nothing; the caller selects it (fixed variant or
// custom size, "minsize" and "maxsize" 0) and ticks "Custom...".
std::optional<vlmCustomSizeDialog::Result> vlmChooseCustomSize(vlmCustomSizeDialog& model,
                                                               QWidget* owner);
