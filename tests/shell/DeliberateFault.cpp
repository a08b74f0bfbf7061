// Linked only into the test build "quillon_faulting": the real program,
// which divides by zero when Ctrl+Alt+Shift+F12 is pressed, so a script can
// watch the fault reporting of the running window end to end (the message
// box, the error file, the exit code).
#include <QCoreApplication>
#include <QKeyEvent>
#include <cstdlib>

namespace {

// A processor division by zero: written in assembly, so no compiler or
// sanitizer check steps in before the processor faults.
[[noreturn]] void DivideByZero() {
#if defined(__x86_64__)
    asm volatile("xor %%ecx, %%ecx\n\tmov $1, %%eax\n\tcltd\n\tidivl %%ecx" ::
                     : "eax", "ecx", "edx");
#endif
    std::abort();
}

class FaultKey final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            constexpr auto all = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
            if (key->key() == Qt::Key_F12 && (key->modifiers() & all) == all) DivideByZero();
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
