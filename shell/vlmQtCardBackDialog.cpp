/*
 * Puts two dialogs in front of models that hold the choices: a scrolling strip of card backs with
 * a list of card sets, and a form for the card size. In the first, presses, scroll actions and set
 * changes go to the model, and the strip and scroll bar are then drawn again from what it says. In
 * the second, each edit is stored in the model at once and the greying of the controls is worked
 * out anew. The models are held by reference and must outlive their dialogs.
 */
#include "shell/vlmQtCardBackDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// The lowest byte is red: 0x0000FF gives red 255, green 0 and blue 0.
QColor ColorOf(std::uint32_t bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}
} // namespace

// The strip of six cells, composed off-screen and then shown.
class vlmQtBackStrip : public QWidget {
public:
    vlmQtBackStrip(vlmCardBackDialog& model, QSize back, vlmQtCardBackDialog::Picture picture,
                   QWidget* parent)
        : QWidget(parent), model_(model), back_(back), picture_(std::move(picture)) {
        // Each cell is one back plus one gap wide, the same measure that paintEvent uses to place
        // the cells. The two must change together.
        const int gap = vlmCardBackDialog::kGap;
        setFixedSize(vlmCardBackDialog::kCells * (back.width() + gap), back.height() + gap);
    }
    std::function<void()> doubleClicked;

protected:
    void paintEvent(QPaintEvent*) override {
        QImage strip(size(), QImage::Format_RGB32);
        strip.fill(ColorOf(vlmCardBackDialog::kStripColor));
        QPainter painter(&strip);
        const int cell = back_.width() + vlmCardBackDialog::kGap;
        for (const auto& c : model_.Cells()) {
            // A cell without a back keeps the strip colour from the fill above.
            if (c.back < 0) continue;
            // The whole cell is filled first and the picture drawn over it two pixels in, so the
            // selection colour stays visible along the left and top edges.
            painter.fillRect(c.slot * cell, 0, cell, height(),
                             ColorOf(c.selected ? vlmCardBackDialog::kSelectedColor
                                                : vlmCardBackDialog::kStripColor));
            // Without a picture function the cells show their colours alone.
            if (picture_) painter.drawImage(c.slot * cell + 2, 2, picture_(c.back));
        }
        // Painting on the image ends before the image becomes the source of the next drawing.
        painter.end();
        QPainter(this).drawImage(0, 0, strip);
    }
    void mousePressEvent(QMouseEvent* event) override {
        // The model works out the cell from the x position and the width of a back, so the strip
        // keeps no selection of its own.
        model_.Press(event->position().toPoint().x(), back_.width());
        update();
    }
    // Qt sends the first press of a double click as an ordinary press, so the model has already
    // handled it when the callback runs.
    void mouseDoubleClickEvent(QMouseEvent*) override {
        if (doubleClicked) doubleClicked();
    }

private:
    vlmCardBackDialog& model_;
    QSize back_;
    vlmQtCardBackDialog::Picture picture_;
};

vlmQtCardBackDialog::vlmQtCardBackDialog(vlmCardBackDialog& model, QSize backSize, Picture picture,
                                         QWidget* owner)
    : clDialog(owner, vlmCardBackDialog::kCaption), model_(model),
      strip_(new vlmQtBackStrip(model, backSize, std::move(picture), this)),
      scroll_(new QScrollBar(Qt::Horizontal, this)) {
    auto* layout = new QVBoxLayout(this);
    auto* sets = new QComboBox(this);
    Bind(sets, 1033);
    for (const std::string& description : model_.Descriptions())
        sets->addItem(QString::fromStdString(description));
    // Set before the signal is connected further down, so showing the current set does not count
    // as choosing one.
    sets->setCurrentText(QString::fromStdString(model_.Shown()));
    layout->addWidget(sets);
    Bind(strip_, 1031);
    layout->addWidget(strip_);
    Bind(scroll_, 1032);
    scroll_->setPageStep(vlmCardBackDialog::kCells);
    layout->addWidget(scroll_);
    layout->addWidget(MakeButtons("OK", "Cancel"));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ShowScroll();

    strip_->doubleClicked = [this] { accept(); };
    // Qt emits this signal after it has moved the slider position but before the value follows.
    // The slot can therefore still replace the position, which a slot on valueChanged could not do
    // in time.
    connect(scroll_, &QScrollBar::actionTriggered, this, [this](int action) {
        using S = vlmCardBackDialog::Scroll;
        S code = S::other;
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            code = S::lineLeft;
            break;
        case QAbstractSlider::SliderSingleStepAdd:
            code = S::lineRight;
            break;
        case QAbstractSlider::SliderPageStepSub:
            code = S::pageLeft;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            code = S::pageRight;
            break;
        case QAbstractSlider::SliderMove:
            code = S::thumb;
            break;
        case QAbstractSlider::SliderToMinimum:
            code = S::home;
            break;
        case QAbstractSlider::SliderToMaximum:
            code = S::end;
            break;
        default:
            break;
        }
        if (model_.ScrollBy(code, scroll_->sliderPosition())) strip_->update();
        // The model has the last word: whatever position Qt had worked out, the bar ends at the
        // first back that the model shows.
        scroll_->setSliderPosition(model_.First());
    });
    connect(sets, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (model_.ChooseSet(text.toStdString())) {
            strip_->update();
            ShowScroll();
        }
    });
}

void vlmQtCardBackDialog::ShowScroll() {
    scroll_->setEnabled(model_.ScrollEnabled());
    // The range must be set before the value, because setValue clamps to the range. With an old
    // maximum of 4 and a new first back of 6, the other order would leave the bar at 4. Neither
    // call emits actionTriggered, so the model is not scrolled again.
    scroll_->setRange(0, model_.ScrollMax());
    scroll_->setValue(model_.First());
}

bool vlmQtCardBackDialog::Ok() {
    model_.Ok();
    return true;
}

bool vlmQtCardBackDialog::Cancel() {
    model_.Cancel();
    return true;
}

bool vlmChooseCardBack(vlmCardBackDialog& model, QSize backSize,
                       vlmQtCardBackDialog::Picture picture, QWidget* owner) {
    vlmQtCardBackDialog dialog(model, backSize, std::move(picture), owner);
    return dialog.Run();
}

vlmQtCustomSizeDialog::vlmQtCustomSizeDialog(vlmCustomSizeDialog& model, QWidget* owner)
    : clDialog(owner, vlmCustomSizeDialog::kCaption), model_(model) {
    using Side = vlmCustomSizeDialog::Side;
    auto* layout = new QFormLayout(this);
    auto* native = new QRadioButton("&Native size:", this);
    auto* custom = new QRadioButton("C&ustom size:", this);
    auto* variants = new QComboBox(this);
    for (const std::string& text : model_.VariantTexts())
        variants->addItem(QString::fromStdString(text));
    variants->setCurrentIndex(model_.variant);
    auto* width = new QLineEdit(QString::fromStdString(model_.width), this);
    auto* height = new QLineEdit(QString::fromStdString(model_.height), this);
    // Lets through up to four digits, so 0 to 9999, and also an empty field. Whether the text
    // makes a usable size is left to CanAccept.
    for (QLineEdit* edit : {width, height})
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,4}"), edit));
    layout->addRow(native, variants);
    layout->addRow(custom);
    layout->addRow("&Width:", width);
    layout->addRow("&Height:", height);
    // A label greys with its field, as the fields' own text does.
    QWidget* widthLabel = layout->labelForField(width);
    QWidget* heightLabel = layout->labelForField(height);
    QDialogButtonBox* buttons = MakeButtons("OK", "Cancel");
    layout->addRow(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The button is looked up by the object name that belongs to control number 1.
    QPushButton* ok = buttons->findChild<QPushButton*>(NameOf(1));
    // Copies the widget pointers, since the lambda is called from the slots long after the
    // constructor's locals are gone.
    auto follow = [=, this] {
        variants->setEnabled(model_.NativeEnabled());
        for (QWidget* part :
             {static_cast<QWidget*>(width), static_cast<QWidget*>(height), widthLabel, heightLabel})
            part->setEnabled(model_.CustomEnabled());
        ok->setEnabled(model_.CanAccept());
    };
    (model_.Chosen() == Side::native ? native : custom)->setChecked(true);
    // The two radio buttons share a parent and so exclude each other. Choosing the custom size
    // switches this one off, and one connection serves both directions.
    connect(native, &QRadioButton::toggled, this, [=, this](bool on) {
        model_.Choose(on ? Side::native : Side::custom);
        follow();
    });
    connect(variants, &QComboBox::currentIndexChanged, this, [=, this](int index) {
        model_.variant = index;
        follow();
    });
    connect(width, &QLineEdit::textEdited, this, [=, this](const QString& text) {
        model_.width = text.toStdString();
        follow();
    });
    connect(height, &QLineEdit::textEdited, this, [=, this](const QString& text) {
        model_.height = text.toStdString();
        follow();
    });
    // The controls were filled before their signals were connected, so the first greying has to be
    // asked for here.
    follow();
}

bool vlmQtCustomSizeDialog::Ok() {
    // The same test that enables the OK button.
    return model_.CanAccept();
}

std::optional<vlmCustomSizeDialog::Result> vlmChooseCustomSize(vlmCustomSizeDialog& model,
                                                               QWidget* owner) {
    vlmQtCustomSizeDialog dialog(model, owner);
    // Edits went into the model as they were made, so after a cancel they are still there; only
    // the result is withheld.
    if (!dialog.Run()) return std::nullopt;
    return model.Accept();
}
