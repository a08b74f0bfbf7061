/*
 * Runs two dialogs that are painted with a picture. The Help Center turns a point on its picture
 * into an action and passes it to a callback, and it stores its check box in the options when it
 * closes. The About box draws a version line over its picture. The first is a local object that
 * lives as long as its modal run, while the second is made on the heap, shown without waiting, and
 * limited to one at a time.
 */
#include "shell/vlmQtHelpCenterDialog.h"

#include "control/vlmAboutDialog.h"
#include "playerdata/vlmOptions.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace {

QString InFolder(const std::string& folder, const char* file) {
    return QString::fromStdString(folder) + "/" + file;
}

QRect RectOf(const vlmPixelRect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}

} // namespace

vlmQtHelpCenterDialog::vlmQtHelpCenterDialog(const std::string& folder, vlmOptions& options,
                                             Act act, QWidget* owner)
    : vlmQtPictureDialog(owner, vlmHelpCenterDialog::kCaption, InFolder(folder, "help.iface"),
                         {800, 560}),
      options_(options), act_(std::move(act)), check_(new QCheckBox(this)) {
    auto* play = new QPushButton("&Play", this);
    Bind(play, 1);
    play->setDefault(true);
    play->setGeometry(RectOf(vlmHelpCenterDialog::kPlayButton));
    connect(play, &QPushButton::clicked, this, &clDialog::accept);
    Bind(check_, vlmHelpCenterDialog::kCheckControl);
    check_->setGeometry(RectOf(vlmHelpCenterDialog::kCheckBox));
    check_->setAccessibleName("Show Help Center when program starts");
    // Without the picture the box starts unticked whatever the option says, and Ok stores the
    // state of the box.
    check_->setChecked(HasPicture() && options_.global.help);
    // Without tracking, Qt sends move events only while a button is held, and the cursor would not
    // change over a hot spot.
    setMouseTracking(true);
}

// Cancel leads here as well, so the tick is kept however the dialog is closed.
bool vlmQtHelpCenterDialog::Ok() {
    options_.global.help = check_->isChecked();
    return true;
}

std::optional<vlmHelpAction> vlmQtHelpCenterDialog::At(const QPoint& point) const {
    // No picture means no hot spots: the cursor stays an arrow and clicks start nothing.
    if (!HasPicture()) return std::nullopt;
    return vlmHelpCenterDialog::HitTest(point.x(), point.y());
}

void vlmQtHelpCenterDialog::mouseMoveEvent(QMouseEvent* event) {
    setCursor(At(event->position().toPoint()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    vlmQtPictureDialog::mouseMoveEvent(event);
}

void vlmQtHelpCenterDialog::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // An empty callback is allowed, and the click then has no effect here.
        if (const auto action = At(event->position().toPoint()); action && act_) act_(*action);
    }
    vlmQtPictureDialog::mousePressEvent(event);
}

void vlmShowHelpCenter(const std::string& folder, vlmOptions& options,
                       vlmQtHelpCenterDialog::Act act, QWidget* owner) {
    vlmQtHelpCenterDialog dialog(folder, options, std::move(act), owner);
    dialog.Run();
}

vlmQtAboutBox::vlmQtAboutBox(const std::string& folder, QWidget* owner)
    : vlmQtPictureDialog(owner, vlmAboutDialog::kTitle, InFolder(folder, "about.iface"), {}) {
    MakeToolbox();
    auto* ok = new QPushButton("OK", this);
    Bind(ok, 1);
    ok->setDefault(true);
    ok->setGeometry(RectOf(vlmAboutDialog::kOkButton));
    connect(ok, &QPushButton::clicked, this, &clDialog::accept);
}

void vlmQtAboutBox::paintEvent(QPaintEvent* event) {
    // The base class paints first, since the text has to lie on top of the picture.
    vlmQtPictureDialog::paintEvent(event);
    QPainter painter(this);
    QFont font("Arial");
    font.setPixelSize(vlmAboutDialog::kTextHeight);
    font.setBold(true);
    painter.setFont(font);
    const QString line = QString::fromStdString(vlmAboutDialog::VersionLine());
    // A picture 400 pixels wide gives the text 384 pixels before it wraps.
    const int width = Picture().width() - 16;
    auto draw = [&](int dx, int dy, QColor colour) {
        painter.setPen(colour);
        painter.drawText(QRect(vlmAboutDialog::kTextX + dx, vlmAboutDialog::kTextY + dy, width,
                               vlmAboutDialog::kTextHeight),
                         Qt::AlignLeft | Qt::TextWordWrap, line);
    };
    // The black copies must come before the white one, which would otherwise be covered where they
    // overlap.
    for (const auto& shadow : vlmAboutDialog::kShadows) draw(shadow[0], shadow[1], Qt::black);
    draw(0, 0, Qt::white);
}

vlmQtAboutBox* vlmShowAbout(const std::string& folder, QWidget* owner) {
    // The pointer turns null by itself when the box is deleted, so a later call can open a new one
    // without any clearing here.
    static QPointer<vlmQtAboutBox> open;
    if (open) return nullptr;
    auto* box = new vlmQtAboutBox(folder, owner);
    // The picture is read while the box is built, so a failure shows only now. The box is deleted
    // before it is shown or remembered.
    if (!box->HasPicture()) {
        delete box;
        return nullptr;
    }
    open = box;
    box->show();
    return box;
}
