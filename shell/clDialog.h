#pragma once
// The dialog framework over Qt. A clDialog is modal: it centres itself over
// its owner when it first shows, then runs Init; OK (the default button,
// Enter) and Cancel (Esc, the close box) ask Ok and Cancel whether it may
// close. The modeless form (MakeToolbox) is shown without waiting and
// destroyed when Ok or Cancel lets it close. Controls carry their control
// numbers, so a missing one is named like the control wrappers name it.

#include <QDialog>
#include <QDialogButtonBox>
#include <stdexcept>
#include <string>

class QAbstractButton;

// Raised when a control a dialog needs does not exist; `what()` is the
// wrapper's failing operation ("clButton::Initialize", ...).
class clDialogFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class clDialog : public QDialog {
public:
    clDialog(QWidget* owner, const QString& caption);

    // Runs the dialog modally; true when it closed through OK.
    bool Run();

    // Gives a control its number; Control finds it again.
    static void Bind(QWidget* control, int number);
    static QString NameOf(int number) { return QStringLiteral("c%1").arg(number); }
    // The control numbered `number`, raising `failure` when there is none.
    template <class T> T* Control(int number, const char* failure) const {
        T* control = findChild<T*>(NameOf(number));
        if (!control) throw clDialogFailure(failure);
        return control;
    }

    void accept() override;
    void reject() override;

protected:
    virtual void Init() {}
    virtual bool Ok() { return true; }
    virtual bool Cancel() { return true; }
    // The standard buttons: OK (1) as the default, Cancel (2) when wanted.
    QDialogButtonBox* MakeButtons(const QString& okText, const QString& cancelText = {});
    void showEvent(QShowEvent* event) override;
    // Moves the window over the middle of its owner (or the screen), then
    // as far as needed to lie inside the screen.
    void CentreOverOwner();
    // The modeless form: show() returns at once, closing destroys it.
    void MakeToolbox();

private:
    bool initialized_ = false;
};
