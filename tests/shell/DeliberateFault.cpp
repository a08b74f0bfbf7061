// Linked only into the test build "quillon_faulting": the real program,
// which divides by zero when Ctrl+Alt+Shift+F12 is pressed, so a script can
// watch the fault reporting of the running window end to end (the message
// box, the error file, the exit code).
#include "tests/platform/ProcessorFaults.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

class FaultKey final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            constexpr auto all = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
            if (key->key() == Qt::Key_F12 && (key->modifiers() & all) == all)
                faulttest::DivideByZero();
        }
        return QObject::eventFilter(watched, event);
    }
};

void InstallFaultKey() {
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new FaultKey);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallFaultKey)
