#pragma once
// Property pages and their sheet. A page reads its values in Init (again
// whenever a page asks the sheet to re-read all of them), tells in Changed
// whether Apply would change something, and makes its values current in
// Apply. The sheet holds at most 16 pages with OK, Cancel and Apply: Apply
// is enabled while a shown page is changed; OK and Apply apply every page
// shown so far; Cancel applies nothing.

#include "shell/clDialog.h"

#include <QWidget>
#include <vector>

class QTabWidget;
class clPropertySheet;

class clPropertyPage : public QWidget {
public:
    explicit clPropertyPage(const QString& caption) { setWindowTitle(caption); }

    virtual void Init() = 0;
    virtual bool Changed() = 0;
    virtual void Apply() = 0;

    // Every control change calls this: the page's changed-check runs and the
    // sheet's Apply button follows.
    void Touched();
    clPropertySheet* Sheet() const { return sheet_; }

private:
    friend class clPropertySheet;
    clPropertySheet* sheet_ = nullptr;
};

class clPropertySheet : public clDialog {
public:
    static constexpr std::size_t kMaxPages = 16;

    clPropertySheet(QWidget* owner, const QString& caption);
    // False when the sheet is full.
    bool Add(clPropertyPage* page);
    void ShowPage(int index);
    void UpdateApply();
    void ApplyAll();
    void RereadAll();

protected:
    void Init() override;
    bool Ok() override;

private:
    QTabWidget* tabs_;
    QPushButton* apply_;
    std::vector<clPropertyPage*> pages_;
    std::vector<bool> shown_;
};
