/*
 * Runs a tabbed sheet whose pages read their values only when first shown. shown_ runs parallel to
 * pages_, and a page not yet shown is left out of the changed-check, applying and re-reading,
 * because its Init has not run.
 */
#include "shell/clPropertyPage.h"

#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

void clPropertyPage::Touched() {
    // A page not yet added to a sheet has no Apply button to update.
    if (sheet_) sheet_->UpdateApply();
}

clPropertySheet::clPropertySheet(QWidget* owner, const QString& caption)
    : clDialog(owner, caption), tabs_(new QTabWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    // Every tab's caption shows: the sheet grows to them.
    tabs_->setUsesScrollButtons(false);
    layout->addWidget(tabs_);
    QDialogButtonBox* buttons = MakeButtons("OK", "Cancel");
    apply_ = buttons->addButton("&Apply", QDialogButtonBox::ApplyRole);
    apply_->setEnabled(false);
    connect(apply_, &QPushButton::clicked, this, [this] {
        ApplyAll();
        UpdateApply();
    });
    layout->addWidget(buttons);
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        ShowPage(index);
        UpdateApply();
    });
}

bool clPropertySheet::Add(clPropertyPage* page) {
    if (pages_.size() == kMaxPages) return false;
    page->sheet_ = this;
    // Both lists must be filled before addTab: adding the first tab makes it current, and that
    // signal runs ShowPage, and so the page's Init, at once.
    pages_.push_back(page);
    shown_.push_back(false);
    tabs_->addTab(page, page->windowTitle());
    return true;
}

void clPropertySheet::ShowPage(int index) {
    if (index < 0 || index >= static_cast<int>(pages_.size())) return;
    // The tab change signal calls ShowPage again for the same index, so Init has already run when
    // this call reaches the test below.
    if (tabs_->currentIndex() != index) tabs_->setCurrentIndex(index);
    if (shown_[index]) return;
    shown_[index] = true;
    pages_[index]->Init();
}

void clPropertySheet::UpdateApply() {
    bool changed = false;
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (shown_[i] && pages_[i]->Changed()) changed = true;
    apply_->setEnabled(changed);
}

void clPropertySheet::ApplyAll() {
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (shown_[i]) pages_[i]->Apply();
}

void clPropertySheet::RereadAll() {
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (shown_[i]) pages_[i]->Init();
}

void clPropertySheet::Init() {
    ShowPage(tabs_->currentIndex());
}

bool clPropertySheet::Ok() {
    ApplyAll();
    return true;
}
