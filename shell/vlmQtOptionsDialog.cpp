/*
 * Builds an options sheet of six pages, each pairing Qt controls with a model that holds the
 * values being edited. A change in a control goes into the model and is reported with Touched;
 * Apply has the model carry its values out and then shows it again. Show goes the other way, from
 * model to controls, and the pages tell this filling from a player's change by a flag, a signal
 * blocker or a signal sent for typed text alone. The options are held by reference, and the
 * graphics page keeps the sources by reference too, so both must outlive the sheet.
 */
#include "shell/vlmQtOptionsDialog.h"

#include "platform/vlmSoundService.h"
#include "shell/vlmQtPromptDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <map>
#include <memory>

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// 0xBBGGRR and back.
QColor ColorOf(std::uint32_t bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}
std::uint32_t BgrOf(const QColor& color) {
    // The shifts bind tighter than the bars: red 0, green 128 and blue 255 give 0x8000 | 0xFF0000,
    // which is 0xFF8000. ColorOf turns that back into the same three parts. Alpha is dropped.
    return static_cast<std::uint32_t>(color.red() | color.green() << 8 | color.blue() << 16);
}

// The colour chooser, with the 16 custom colours of the "colors" option,
// which keeps what the player changes there.
std::optional<std::uint32_t> ChooseColor(vlmOptions& options, std::uint32_t start,
                                         QWidget* parent) {
    // Qt keeps the custom colours once for the whole program, so the option's colours are loaded
    // just before the chooser opens.
    for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, ColorOf(options.global.colors[i]));
    const QColor chosen = QColorDialog::getColor(ColorOf(start), parent);
    // Copied back before the result is looked at, so custom colours that were changed are kept
    // even when the chooser is cancelled.
    for (int i = 0; i < 16; ++i) options.global.colors[i] = BgrOf(QColorDialog::customColor(i));
    // Qt reports a cancelled chooser with an invalid colour.
    if (!chosen.isValid()) return std::nullopt;
    return BgrOf(chosen);
}

// A button or sample filled with a colour.
class vlmColorSwatch : public QPushButton {
public:
    explicit vlmColorSwatch(QWidget* parent) : QPushButton(parent) { setMinimumSize(48, 24); }
    void SetColor(std::uint32_t bgr) {
        color_ = ColorOf(bgr);
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPushButton::paintEvent(event);
        QPainter painter(this);
        // Painted over the finished button but five pixels in on each side, so the frame and its
        // pressed look remain. At the minimum size of 48 by 24 the colour fills 38 by 14.
        painter.fillRect(rect().adjusted(5, 5, -5, -5), color_);
    }

private:
    QColor color_;
};

// Joins a page of the sheet to its model. The page owns the model, and derived pages supply Show,
// which must be able to run repeatedly because both Init and Apply end in it.
template <class Model> class vlmModelPage : public clPropertyPage {
public:
    // The caption is read while the base class is built, which comes before the members, so the
    // pointer has not been moved from yet.
    vlmModelPage(std::unique_ptr<Model> model, vlmOptions& options)
        : clPropertyPage(model->Caption()), model_(std::move(model)), options_(options) {
        // Lets the model ask for all pages to be read again, for a change that concerns more than
        // its own page. Capturing the page is sound because the model lives inside it. The test
        // covers a page that has no sheet.
        model_->rereadAll = [this] {
            if (Sheet()) Sheet()->RereadAll();
        };
    }
    bool Changed() override {
        const bool changed = model_->Changed();
        // Asking for changes also refreshes the greying, so a handler that ends in Touched need
        // not do it itself.
        ShowEnabling();
        return changed;
    }
    void Apply() override {
        model_->Apply();
        // Applying may alter what the model holds, so the controls are filled again from it.
        Show();
    }
    void Init() override {
        model_->Init();
        Show();
    }

protected:
    // The controls show the model.
    virtual void Show() = 0;
    // Stays empty for a page on which nothing is greyed.
    virtual void ShowEnabling() {}
    Model& M() { return *model_; }

    std::unique_ptr<Model> model_;
    vlmOptions& options_;
};

// ------------------------------------------------- General and Interface

class vlmQtCheckBoxPage : public vlmModelPage<vlmCheckBoxPage> {
public:
    vlmQtCheckBoxPage(std::unique_ptr<vlmCheckBoxPage> model, vlmOptions& options)
        : vlmModelPage(std::move(model), options) {
        auto* layout = new QVBoxLayout(this);
        // Groups are found by their text, so boxes of one group share a frame even when others
        // stand between them in the model's list. The frames appear in the order in which their
        // groups first occur.
        std::map<std::string, QVBoxLayout*> groups;
        for (const vlmOptionBox& box : M().Boxes()) {
            // A reference into the map: a group met for the first time is created as null, and the
            // assignment below stores its layout for the boxes that follow.
            QVBoxLayout*& group = groups[box.group];
            if (!group) {
                auto* frame = new QGroupBox(box.group, this);
                group = new QVBoxLayout(frame);
                layout->addWidget(frame);
            }
            auto* check = new QCheckBox(box.text, this);
            clDialog::Bind(check, box.control);
            group->addWidget(check);
            boxes_[box.control] = check;
            // The control number is copied into the lambda, which runs long after the loop has
            // ended.
            connect(check, &QCheckBox::toggled, this, [this, control = box.control](bool on) {
                M().Check(control, on);
                Touched();
            });
        }
        layout->addStretch();
    }

private:
    void Show() override {
        for (auto& [control, check] : boxes_) {
            // Without the blocker, setChecked would emit toggled, and filling the page would be
            // sent to the model and reported as a change.
            const QSignalBlocker quiet(check);
            check->setChecked(M().Checked(control));
        }
        ShowEnabling();
    }
    void ShowEnabling() override {
        // Ticking one box can enable or grey others, so the model is asked about all of them each
        // time.
        for (auto& [control, check] : boxes_) check->setEnabled(M().Enabled(control));
    }

    std::map<int, QCheckBox*> boxes_;
};

// ---------------------------------------------------------------- Graphics

class vlmQtGraphicsPage : public vlmModelPage<vlmGraphicsPage> {
public:
    vlmQtGraphicsPage(std::unique_ptr<vlmGraphicsPage> model, vlmOptions& options,
                      const vlmOptionsSources& sources)
        : vlmModelPage(std::move(model), options), sources_(sources) {
        auto* layout = new QVBoxLayout(this);
        auto* deck = new QGroupBox("Deck", this);
        auto* form = new QFormLayout(deck);
        set_ = new QComboBox(this);
        size_ = new QComboBox(this);
        clDialog::Bind(set_, 1033);
        clDialog::Bind(size_, 1036);
        // The entries stand in the order of FaceSets, so the index in the list serves directly as
        // the model's faceSet.
        for (const vlmCardSetName& face : M().FaceSets()) set_->addItem(Q(face.description));
        form->addRow("Card &Set:", set_);
        form->addRow("Card Si&ze:", size_);
        auto* back = new QPushButton("Select Card &Back...", this);
        clDialog::Bind(back, 1052);
        form->addRow(back);
        auto* shadeRow = new QHBoxLayout;
        shading_ = new QCheckBox("Shade &completed piles", this);
        clDialog::Bind(shading_, 1053);
        swatch_ = new vlmColorSwatch(this);
        clDialog::Bind(swatch_, 1054);
        swatch_->setAccessibleName("Shading colour");
        shadeRow->addWidget(shading_);
        shadeRow->addWidget(swatch_);
        form->addRow(shadeRow);
        auto* download = new QPushButton("&Download Additional Card Sets", this);
        clDialog::Bind(download, 1055);
        form->addRow(download);
        layout->addWidget(deck);
        auto* animation = new QGroupBox("Animation", this);
        auto* column = new QVBoxLayout(animation);
        // Take and Show reach these boxes by position: 0 is automatic movement, 1 dealing and 2
        // undoing. A new box in between would shift both.
        const std::pair<int, const char*> boxes[] = {{1056, "Animate &automatic card movements"},
                                                     {1057, "Animate card dealing for &new game"},
                                                     {1058, "Animate cards when &undoing moves"}};
        for (const auto& [control, text] : boxes) {
            auto* check = new QCheckBox(text, this);
            clDialog::Bind(check, control);
            column->addWidget(check);
            animations_.push_back(check);
            connect(check, &QCheckBox::toggled, this, [this] { Take(); });
        }
        layout->addWidget(animation);
        layout->addStretch();

        // Connected after the list has been filled: the first entry added to an empty combo box
        // becomes current and would otherwise call Take during construction.
        connect(set_, &QComboBox::currentIndexChanged, this, [this] { Take(); });
        connect(size_, &QComboBox::currentIndexChanged, this, [this] { Take(); });
        connect(shading_, &QCheckBox::toggled, this, [this] { Take(); });
        connect(swatch_, &QPushButton::clicked, this, [this] {
            // The colour has no control that Take could read, so it is written to the model here.
            // A cancelled chooser leaves model and swatch alone.
            if (const auto color = ChooseColor(options_, M().color, this)) {
                M().color = *color;
                swatch_->SetColor(*color);
                Touched();
            }
        });
        connect(back, &QPushButton::clicked, this, [this] {
            // The callback may be empty, and the button then does nothing. The page is handed over
            // as the parent for whatever opens.
            if (sources_.chooseCardBack) sources_.chooseCardBack(this);
        });
        connect(download, &QPushButton::clicked, this,
                [this] { sources_.host.OpenWebPage("cardsets"); });
    }

private:
    // Reads all the controls, whichever one has changed, so one handler serves them all. It must
    // not run while Show is half done: clearing the size list sets its index to -1, which would
    // overwrite the model's sizeEntry before Show has read it.
    void Take() {
        if (showing_) return;
        M().faceSet = set_->currentIndex();
        M().sizeEntry = size_->currentIndex();
        M().shading = shading_->isChecked();
        M().animation = animations_[0]->isChecked();
        M().dealAnimation = animations_[1]->isChecked();
        M().undoAnimation = animations_[2]->isChecked();
        Touched();
    }
    void Show() override {
        showing_ = true;
        set_->setCurrentIndex(M().faceSet);
        size_->clear();
        // The sizes are listed anew on each Show because they come from the model's present state.
        // The index is set after that, when the entries exist.
        for (const std::string& entry : M().SizeEntries()) size_->addItem(Q(entry));
        size_->setCurrentIndex(M().sizeEntry);
        shading_->setChecked(M().shading);
        swatch_->SetColor(M().color);
        animations_[0]->setChecked(M().animation);
        animations_[1]->setChecked(M().dealAnimation);
        animations_[2]->setChecked(M().undoAnimation);
        showing_ = false;
    }

    const vlmOptionsSources& sources_;
    QComboBox* set_;
    QComboBox* size_;
    QCheckBox* shading_;
    vlmColorSwatch* swatch_;
    std::vector<QCheckBox*> animations_;
    bool showing_ = false;
};

// -------------------------------------------------------------- Background

class vlmQtBackgroundPage : public vlmModelPage<vlmBackgroundPage> {
public:
    vlmQtBackgroundPage(std::unique_ptr<vlmBackgroundPage> model, vlmOptions& options)
        : vlmModelPage(std::move(model), options) {
        auto* layout = new QVBoxLayout(this);
        auto* group = new QGroupBox("Background", this);
        auto* column = new QVBoxLayout(group);
        // The order must match the values of the model's Radio type, since the position in this
        // table is cast to it and Show uses the model's value as the index.
        const std::pair<int, const char*> radios[] = {{1059, "Use &Global Background"},
                                                      {1028, "&Solid Color"},
                                                      {1060, "&Faded Color"},
                                                      {1061, "S&tretched Image"},
                                                      {1062, "T&iled Image"}};
        for (int mode = 0; mode < 5; ++mode) {
            auto* radio = new QRadioButton(radios[mode].second, this);
            clDialog::Bind(radio, radios[mode].first);
            column->addWidget(radio);
            radios_.push_back(radio);
            connect(radio, &QRadioButton::toggled, this, [this, mode](bool on) {
                // Changing the choice emits toggled twice, once for the button going off and once
                // for the one going on. The second alone is taken.
                if (!on || showing_) return;
                M().radio = static_cast<vlmBackgroundPage::Radio>(mode);
                Touched();
            });
        }
        auto* colorRow = new QHBoxLayout;
        sample_ = new vlmColorSwatch(this);
        clDialog::Bind(sample_, 1068);
        // The sample is for display; the colour is changed with the button beside it.
        sample_->setEnabled(false);
        color_ = new QPushButton("&Color", this);
        clDialog::Bind(color_, 1063);
        colorRow->addWidget(sample_);
        colorRow->addWidget(color_);
        colorRow->addStretch();
        column->addLayout(colorRow);
        auto* pictureRow = new QHBoxLayout;
        auto* label = new QLabel("I&mage:", this);
        picture_ = new QComboBox(this);
        picture_->setEditable(true);
        clDialog::Bind(picture_, 1064);
        label->setBuddy(picture_);
        browse_ = new QPushButton("&Browse", this);
        clDialog::Bind(browse_, 1065);
        pictureRow->addWidget(label);
        pictureRow->addWidget(picture_, 1);
        pictureRow->addWidget(browse_);
        column->addLayout(pictureRow);
        layout->addWidget(group);
        global_ = new QLabel("Set Background for All Games (Global Background)", this);
        global_->setAlignment(Qt::AlignCenter);
        clDialog::Bind(global_, 1000);
        layout->addWidget(global_);
        reset_ = new QPushButton(this);
        copy_ = new QPushButton(this);
        clDialog::Bind(reset_, 1066);
        clDialog::Bind(copy_, 1067);
        layout->addWidget(reset_);
        layout->addWidget(copy_);
        layout->addStretch();

        connect(color_, &QPushButton::clicked, this, [this] {
            if (const auto color = ChooseColor(options_, M().PageColor(), this)) {
                M().SetColor(*color);
                sample_->SetColor(*color);
                Touched();
            }
        });
        // The box is editable, and this signal covers both a picked entry and typed text. Each
        // keystroke reaches the model.
        connect(picture_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
            if (showing_) return;
            M().picture = text.toStdString();
            Touched();
        });
        connect(browse_, &QPushButton::clicked, this, [this] {
            const QString file = QFileDialog::getOpenFileName(
                this, "Open", {},
                "Graphic files (*.bmp *.jpg *.jpeg *.png);;BMP files (*.bmp);;JPEG files (*.jpg "
                "*.jpeg);;PNG files (*.png);;All files (*)");
            // An empty name means that the file dialog was cancelled.
            if (file.isEmpty()) return;
            M().SetPicture(file.toStdString());
            // The model may change more than the name when it takes a picture, so the whole page
            // is filled again before the change is reported.
            Show();
            Touched();
        });
        connect(reset_, &QPushButton::clicked, this, [this] {
            M().ResetToDefault();
            Show();
            Touched();
        });
        connect(copy_, &QPushButton::clicked, this, [this] {
            // Like the reset above, this can replace any value on the page, hence the full Show.
            M().CopyGlobal();
            Show();
            Touched();
        });
    }

private:
    void Show() override {
        // The flag must be up before the list is cleared. Clearing empties the text and adding the
        // first name sets it again, and either signal would overwrite the model's picture before
        // it is put back below.
        showing_ = true;
        radios_[0]->setVisible(M().UseGlobalShown());
        global_->setVisible(M().GlobalTextShown());
        reset_->setText(Q(M().ResetText()));
        copy_->setText(Q(M().CopyText()));
        radios_[M().radio]->setChecked(true);
        sample_->SetColor(M().PageColor());
        picture_->clear();
        for (const std::string& name : M().Pictures()) picture_->addItem(Q(name));
        // In an editable box this shows the text even when it is not among the entries, such as a
        // file picked with Browse.
        picture_->setCurrentText(Q(M().picture));
        showing_ = false;
        ShowEnabling();
    }
    void ShowEnabling() override {
        color_->setEnabled(M().ColorEnabled());
        picture_->setEnabled(M().PictureEnabled());
        browse_->setEnabled(M().PictureEnabled());
        // Repeated here because this also runs after a change of mode, where Show does not, and
        // the page's colour may then differ.
        sample_->SetColor(M().PageColor());
    }

    std::vector<QRadioButton*> radios_;
    vlmColorSwatch* sample_;
    QPushButton* color_;
    QComboBox* picture_;
    QPushButton* browse_;
    QLabel* global_;
    QPushButton* reset_;
    QPushButton* copy_;
    bool showing_ = false;
};

// ------------------------------------------------------------------- Audio

class vlmQtAudioPage : public vlmModelPage<vlmAudioPage> {
public:
    vlmQtAudioPage(std::unique_ptr<vlmAudioPage> model, vlmOptions& options)
        : vlmModelPage(std::move(model), options) {
        auto* layout = new QVBoxLayout(this);
        sounds_ = new QCheckBox("&Play game sounds", this);
        clDialog::Bind(sounds_, 1069);
        layout->addWidget(sounds_);
        auto* group = new QGroupBox("Sound", this);
        auto* column = new QVBoxLayout(group);
        auto* typeRow = new QHBoxLayout;
        type_ = new QLabel("&Type:", this);
        clDialog::Bind(type_, 1000);
        kind_ = new QComboBox(this);
        clDialog::Bind(kind_, 1002);
        type_->setBuddy(kind_);
        // The names are added in the order of the kinds, so the index in the list is the kind
        // passed to the model.
        for (const char* name : vlmAudioPage::kKindNames) kind_->addItem(name);
        typeRow->addWidget(type_);
        typeRow->addWidget(kind_, 1);
        column->addLayout(typeRow);
        playThis_ = new QCheckBox("Play t&his sound", this);
        clDialog::Bind(playThis_, 1070);
        column->addWidget(playThis_);
        path_ = new QLabel(this);
        clDialog::Bind(path_, 1071);
        path_->setWordWrap(true);
        column->addWidget(path_);
        auto* buttons = new QHBoxLayout;
        preview_ = new QPushButton("Pre&view", this);
        browse_ = new QPushButton("&Browse", this);
        reset_ = new QPushButton("&Reset to Default", this);
        clDialog::Bind(preview_, 1027);
        // Control numbers are used again on other pages: 1065 is the Browse button here and on the
        // background page, and 1066 is a reset button on both. A number identifies a control only
        // within its page.
        clDialog::Bind(browse_, 1065);
        clDialog::Bind(reset_, 1059);
        buttons->addWidget(preview_);
        buttons->addWidget(browse_);
        buttons->addWidget(reset_);
        column->addLayout(buttons);
        layout->addWidget(group);
        auto* resetAll = new QPushButton("Reset &All Sounds to Defaults", this);
        clDialog::Bind(resetAll, 1066);
        layout->addWidget(resetAll);
        layout->addWidget(new QLabel(vlmAudioPage::kNote, this));
        layout->addStretch();

        connect(sounds_, &QCheckBox::toggled, this, [this](bool on) {
            M().soundsOn = on;
            Touched();
        });
        connect(kind_, &QComboBox::currentIndexChanged, this, [this](int kind) {
            // Show sets this list too, and without the test it would start itself again from
            // inside.
            if (showing_) return;
            // Switches the model to another kind and fills the controls for it. Looking at another
            // sound is not a change, so Touched is not called.
            M().Show(kind);
            Show();
        });
        connect(playThis_, &QCheckBox::toggled, this, [this](bool on) {
            if (showing_) return;
            M().playThis = on;
            Touched();
        });
        // Playing a sound changes no setting, so nothing is reported.
        connect(preview_, &QPushButton::clicked, this, [this] { M().Preview(); });
        connect(reset_, &QPushButton::clicked, this,
                [this] { Redo([this] { M().ResetShown(); }); });
        connect(resetAll, &QPushButton::clicked, this,
                [this] { Redo([this] { M().ResetAll(); }); });
        connect(browse_, &QPushButton::clicked, this, [this] {
            const QString file = QFileDialog::getOpenFileName(
                this, "Open", {}, "Sound files (*.wav);;WAV files (*.wav);;All files (*)");
            // Capturing the local name by reference works because Redo calls the function before
            // it returns.
            if (!file.isEmpty()) Redo([&] { M().Browse(file.toStdString()); });
        });
    }

private:
    // For actions that change the model directly. The controls are refilled before the change is
    // reported, so they already agree with the model when Touched runs.
    template <class F> void Redo(F f) {
        f();
        Show();
        Touched();
    }
    void Show() override {
        showing_ = true;
        sounds_->setChecked(M().soundsOn);
        kind_->setCurrentIndex(M().Shown());
        playThis_->setChecked(M().playThis);
        path_->setText(Q(M().ShownPath()));
        showing_ = false;
        ShowEnabling();
    }
    void ShowEnabling() override {
        const bool on = M().KindControlsEnabled();
        // The main switch and the button that resets all sounds are left out of the list: they
        // stay usable while the rest is greyed, so that sounds can be switched on again.
        for (QWidget* w : std::initializer_list<QWidget*>{type_, kind_, playThis_, path_, preview_,
                                                          browse_, reset_})
            w->setEnabled(on);
    }

    QCheckBox* sounds_;
    QLabel* type_;
    QComboBox* kind_;
    QCheckBox* playThis_;
    QLabel* path_;
    QPushButton* preview_;
    QPushButton* browse_;
    QPushButton* reset_;
    bool showing_ = false;
};

// ----------------------------------------------------------------- Players

class vlmQtPlayersPage : public vlmModelPage<vlmPlayersPage> {
public:
    vlmQtPlayersPage(std::unique_ptr<vlmPlayersPage> model, vlmOptions& options)
        : vlmModelPage(std::move(model), options) {
        auto* layout = new QVBoxLayout(this);
        auto* row = new QHBoxLayout;
        list_ = new QListWidget(this);
        clDialog::Bind(list_, 1001);
        row->addWidget(list_, 1);
        auto* buttons = new QVBoxLayout;
        auto* add = new QPushButton("&Add...", this);
        delete_ = new QPushButton("&Delete", this);
        clDialog::Bind(add, 1072);
        clDialog::Bind(delete_, 1073);
        buttons->addWidget(add);
        buttons->addWidget(delete_);
        buttons->addStretch();
        row->addLayout(buttons);
        layout->addLayout(row);
        auto* online = new QGroupBox("Online Information", this);
        auto* form = new QFormLayout(online);
        // Take and Show use the position in this table: 0 is the name, 1 the location and 2 the
        // email address.
        const std::pair<int, const char*> fields[] = {
            {1002, "&Name:"}, {1007, "&City, state, and country:"}, {1008, "&Email address:"}};
        for (const auto& [control, label] : fields) {
            auto* edit = new QLineEdit(this);
            clDialog::Bind(edit, control);
            edit->setMaxLength(static_cast<int>(vlmOptions::kNameSize) - 1);
            form->addRow(label, edit);
            edits_.push_back(edit);
            connect(edit, &QLineEdit::textEdited, this, [this] { Take(); });
        }
        auto* timeoutRow = new QHBoxLayout;
        timeout_ = new QLineEdit(this);
        clDialog::Bind(timeout_, 1074);
        // Lets through up to six digits, at most 999999, or an empty field. The model takes the
        // text as it stands, so turning it into a number is its task.
        timeout_->setValidator(
            new QRegularExpressionValidator(QRegularExpression("[0-9]{0,6}"), timeout_));
        timeoutRow->addWidget(timeout_);
        timeoutRow->addWidget(new QLabel("seconds", this));
        auto* timeoutLabel = new QLabel("&Timeout:", this);
        timeoutLabel->setBuddy(timeout_);
        form->addRow(timeoutLabel, timeoutRow);
        connect(timeout_, &QLineEdit::textEdited, this, [this] { Take(); });
        layout->addWidget(online);
        layout->addStretch();

        connect(list_, &QListWidget::currentRowChanged, this, [this](int index) {
            // Clearing and refilling the list in Show changes the current row, and without this
            // test the model would be told to select rows that nobody picked.
            if (showing_) return;
            M().Select(index);
            // The fields below belong to the selected player, so they are filled again after each
            // selection.
            Show();
            Touched();
        });
        connect(add, &QPushButton::clicked, this, [this] {
            if (const auto name = vlmAskPlayerName(vlmNameDialog::addPlayer, this)) M().Add(*name);
            Show();
            Touched();
        });
        connect(delete_, &QPushButton::clicked, this, [this] {
            // Anything but a yes leaves the player, the list and the model as they are.
            if (!vlmAsk(M().DeleteQuestion(), vlmPlayersPage::kDeleteTitle, this)) return;
            M().Delete();
            Show();
            Touched();
        });
    }

private:
    // Needs no guard against Show, unlike the handler of the list: textEdited is sent when the
    // player types, not when setText fills a field.
    void Take() {
        M().name = edits_[0]->text().toStdString();
        M().location = edits_[1]->text().toStdString();
        M().email = edits_[2]->text().toStdString();
        M().timeout = timeout_->text().toStdString();
        Touched();
    }
    void Show() override {
        showing_ = true;
        list_->clear();
        for (const std::string& player : M().Players()) list_->addItem(Q(player));
        // The row is set after the names are in, as an empty list has no row to select.
        list_->setCurrentRow(M().Selected());
        edits_[0]->setText(Q(M().name));
        edits_[1]->setText(Q(M().location));
        edits_[2]->setText(Q(M().email));
        timeout_->setText(Q(M().timeout));
        showing_ = false;
        ShowEnabling();
    }
    void ShowEnabling() override { delete_->setEnabled(M().DeleteEnabled()); }

    QListWidget* list_;
    QPushButton* delete_;
    std::vector<QLineEdit*> edits_;
    QLineEdit* timeout_;
    bool showing_ = false;
};

} // namespace

// Translates the service's own setting into the type that the options pages know. A kind for which
// the service has no setting gives nothing. The other methods of this class pass straight through,
// so changes made here reach the running sound service.
std::optional<vlmSoundSettings::Setting> vlmQtSoundSettings::Get(int kind) const {
    const auto setting = service_.GetSetting(kind);
    if (!setting) return std::nullopt;
    return Setting{setting->path, setting->on};
}

std::string vlmQtSoundSettings::DefaultFile(int kind) const {
    // Asked of the class and not of the service object, so the answer does not depend on the
    // settings in force.
    return vlmSoundService::DefaultFile(kind);
}

void vlmQtSoundSettings::SetFile(int kind, const std::string& path) {
    service_.SetFile(kind, path);
}

void vlmQtSoundSettings::SwitchOff(int kind) {
    service_.SwitchOff(kind);
}

void vlmQtSoundSettings::SetSwitch(bool on) {
    service_.SetSwitch(on);
}

void vlmQtSoundSettings::PlayFile(const std::string& path) {
    service_.PlayFile(path);
}

// Gives each page a model of its own over the same options and host. The sheet is returned without
// being run, and the caller has to see to its deletion.
clPropertySheet* vlmMakeOptionsSheet(vlmOptions& options, const vlmOptionsSources& sources,
                                     QWidget* owner) {
    auto* sheet = new clPropertySheet(owner, "Options");
    vlmOptionsHost& host = sources.host;
    // The first two pages share one page class. What differs is the model, which supplies the
    // caption, the boxes and their groups.
    sheet->Add(new vlmQtCheckBoxPage(std::make_unique<vlmOptionsPage>(options, host), options));
    sheet->Add(new vlmQtCheckBoxPage(std::make_unique<vlmInterfacePage>(options, host), options));
    sheet->Add(new vlmQtGraphicsPage(
        std::make_unique<vlmGraphicsPage>(options, host, sources.faceSets), options, sources));
    sheet->Add(new vlmQtBackgroundPage(
        std::make_unique<vlmBackgroundPage>(options, host, sources.game, sources.catalogue,
                                            sources.pictures, sources.programFolder),
        options));
    sheet->Add(
        new vlmQtAudioPage(std::make_unique<vlmAudioPage>(options, host, sources.sounds), options));
    sheet->Add(new vlmQtPlayersPage(std::make_unique<vlmPlayersPage>(options, host), options));
    return sheet;
}

void vlmShowOptions(vlmOptions& options, const vlmOptionsSources& sources, QWidget* owner) {
    // Deletes the sheet when the run ends. An owner does not get in the way, because a Qt object
    // removes itself from its parent when it is deleted.
    std::unique_ptr<clPropertySheet> sheet(vlmMakeOptionsSheet(options, sources, owner));
    sheet->Run();
}
