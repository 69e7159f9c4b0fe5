#include "window/EntryFieldsPanel.h"

#include "window/DisplayText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace tw {
namespace {

QLineEdit* field(const char* name, QWidget* parent)
{
    auto* line = new QLineEdit(parent);
    line->setObjectName(name);
    return line;
}

QCheckBox* box(const char* name, QWidget* parent)
{
    auto* check = new QCheckBox(parent);
    check->setObjectName(name);
    return check;
}

// Sets a line's text only when it differs, so that the cursor of what is being typed stays.
void showText(QLineEdit* line, const QString& text)
{
    if (line->text() == text)
        return;
    const int cursor = line->cursorPosition();
    line->setText(text);
    line->setCursorPosition(std::min(cursor, static_cast<int>(text.size())));
}

// The same for a number: a text that reads as the value (as "0x10" reads as 16) stays as typed.
void showNumber(QLineEdit* line, std::optional<std::uint32_t> value)
{
    if (!value)
        showText(line, QString());
    else if (parseFieldNumber(line->text().toStdString(), UINT32_MAX) != value)
        showText(line, QString::number(*value));
}

} // namespace

EntryFieldsPanel::EntryFieldsPanel(QWidget* parent, const TableSession& session, EditFields edit, FollowFlags follow)
    : QWidget(parent), session_(session), edit_(std::move(edit)), follow_(std::move(follow))
{
    setObjectName("EntryFields");
    buildControls();
    applyTexts(texts_);
    showFields();
    showFlagsFollow();
    session_.addListener(*this);
}

EntryFieldsPanel::~EntryFieldsPanel()
{
    session_.removeListener(*this);
}

void EntryFieldsPanel::buildControls()
{
    Controls& c = controls_;
    c.soundLabel = new QLabel(this);
    c.sound = field("SoundField", this);
    c.flagsLabel = new QLabel(this);
    c.textFlag = box("TextFlag", this);
    c.soundFlag = box("SoundFlag", this);
    c.standardFlag = box("StandardFlag", this);
    c.tokensFlag = box("TokensFlag", this);
    c.otherFlags = new QLabel(this);
    c.otherFlags->setObjectName("OtherFlags");
    c.volumeLabel = new QLabel(this);
    c.volume = field("VolumeField", this);
    c.pitchLabel = new QLabel(this);
    c.pitch = field("PitchField", this);
    c.flagsFollow = box("FlagsFollow", this);
    c.error = new QLabel(this);
    c.error->setObjectName("FieldError");
    c.error->setStyleSheet("color: #b00000");
    c.error->setWordWrap(true);
    // Its line stays when it is empty, so that a message coming or going moves no field.
    QSizePolicy keepsItsPlace = c.error->sizePolicy();
    keepsItsPlace.setRetainSizeWhenHidden(true);
    c.error->setSizePolicy(keepsItsPlace);
    c.error->hide();
    c.soundLabel->setBuddy(c.sound);
    c.volumeLabel->setBuddy(c.volume);
    c.pitchLabel->setBuddy(c.pitch);
    layOutControls();
    connectControls();
}

// The values in a column on the left, the flags and the option beside them, the error below.
void EntryFieldsPanel::layOutControls()
{
    const Controls& c = controls_;
    const int numberWidth = fontMetrics().horizontalAdvance(QStringLiteral("4294967295")) + 12;
    for (QLineEdit* line : {c.sound, c.volume, c.pitch})
        line->setFixedWidth(numberWidth);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    grid->addWidget(c.soundLabel, 0, 0);
    grid->addWidget(c.sound, 0, 1);
    grid->addWidget(c.volumeLabel, 1, 0);
    grid->addWidget(c.volume, 1, 1);
    grid->addWidget(c.pitchLabel, 2, 0);
    grid->addWidget(c.pitch, 2, 1);
    grid->addWidget(c.flagsLabel, 0, 2);
    grid->addWidget(c.textFlag, 0, 3);
    grid->addWidget(c.soundFlag, 0, 4);
    grid->addWidget(c.standardFlag, 1, 3);
    grid->addWidget(c.tokensFlag, 1, 4);
    grid->addWidget(c.flagsFollow, 2, 3, 1, 3);
    // Below the option, where it takes no width: few entries have such bits.
    grid->addWidget(c.otherFlags, 3, 3, 1, 3);
    grid->addWidget(c.error, 4, 0, 1, 6);
    grid->setColumnStretch(5, 1);
}

void EntryFieldsPanel::connectControls()
{
    const Controls& c = controls_;
    for (QLineEdit* line : {c.sound, c.volume, c.pitch})
        connect(line, &QLineEdit::textEdited, this, &EntryFieldsPanel::storeFields);
    // Clicked, not toggled: showing an entry's flags is no edit of them.
    for (QCheckBox* flag : {c.textFlag, c.soundFlag, c.standardFlag, c.tokensFlag})
        connect(flag, &QCheckBox::clicked, this, &EntryFieldsPanel::storeFields);
    connect(c.flagsFollow, &QCheckBox::clicked, this, [this](bool checked) { follow_(checked); });
}

QString EntryFieldsPanel::text(ToolText key) const
{
    return toQString(session_.codePage(), texts_[key]);
}

void EntryFieldsPanel::applyTexts(const ToolTexts& texts)
{
    texts_ = texts;
    const Controls& c = controls_;
    c.soundLabel->setText(text(ToolText::SoundField));
    c.flagsLabel->setText(text(ToolText::FlagsField));
    c.textFlag->setText(text(ToolText::TextFlag));
    c.soundFlag->setText(text(ToolText::SoundFlag));
    c.standardFlag->setText(text(ToolText::StandardFlag));
    c.tokensFlag->setText(text(ToolText::TokensFlag));
    c.volumeLabel->setText(text(ToolText::VolumeField));
    c.pitchLabel->setText(text(ToolText::PitchField));
    c.flagsFollow->setText(text(ToolText::FlagsFollow));
    showFields();
}

void EntryFieldsPanel::showFlagsFollow()
{
    controls_.flagsFollow->setChecked(session_.flagsFollowEntry());
}

void EntryFieldsPanel::entryChanged(std::uint32_t entry)
{
    if (entry == session_.shownEntry())
        showValidFields();
}

// Another entry, or the same anew: what was typed and not stored is given up.
void EntryFieldsPanel::showFields()
{
    invalid_.clear();
    const std::optional<std::uint32_t> shown = session_.shownEntry();
    soundBeforeEdit_ = shown ? std::string(session_.table().fields(*shown).sound()) : std::string();
    showValidFields();
    showErrors({});
}

void EntryFieldsPanel::showValidFields()
{
    const Controls& c = controls_;
    const std::optional<std::uint32_t> shown = session_.shownEntry();
    for (QWidget* part : std::initializer_list<QWidget*> {c.sound, c.textFlag, c.soundFlag, c.standardFlag,
                                                           c.tokensFlag, c.volume, c.pitch})
        part->setEnabled(shown.has_value());
    const EntryFields fields = shown ? session_.table().fields(*shown) : EntryFields();
    // A field whose value is not valid keeps what is typed in it.
    if (!invalid_.contains(c.sound))
        showText(c.sound, shown ? toQString(session_.codePage(), fields.sound()) : QString());
    if (!invalid_.contains(c.volume))
        showNumber(c.volume, shown ? std::optional(fields.volume()) : std::nullopt);
    if (!invalid_.contains(c.pitch))
        showNumber(c.pitch, shown ? std::optional(fields.pitch()) : std::nullopt);
    const struct {
        QCheckBox* box;
        EntryFlag bit;
    } flags[] = {{c.textFlag, TextPresent}, {c.soundFlag, SoundPresent}, {c.standardFlag, StandardMessage},
                 {c.tokensFlag, TokensPresent}};
    for (const auto& flag : flags)
        flag.box->setChecked(fields.flags() & flag.bit);
    const std::uint16_t other = fields.flags() & ~KnownFlags;
    c.otherFlags->setVisible(other != 0);
    c.otherFlags->setText(text(ToolText::OtherFlags).arg(other));
}

// Every field whose value is valid is stored; one that is not is marked and named, and none of
// what was typed into it is stored: the sound stays as it was before its edit began, since a name
// typed key by key passes through valid names ("MYGRT012" on the way to "MYGRT0123").
void EntryFieldsPanel::storeFields()
{
    const std::optional<std::uint32_t> shown = session_.shownEntry();
    if (!shown)
        return;
    const Controls& c = controls_;
    EntryFields fields = session_.table().fields(*shown);
    QStringList errors;
    invalid_.clear();
    // A name read from the table is kept byte for byte until it is edited.
    const std::string sound = fromQString(session_.codePage(), c.sound->text());
    if (sound != fields.sound()) {
        if (isSoundName(sound)) {
            fields.setSound(typedSoundName(sound));
        } else {
            fields.setSound(soundBeforeEdit_);
            invalid_.insert(c.sound);
            errors << text(ToolText::BadSoundName).arg(c.sound->text());
        }
    }
    const struct {
        QLineEdit* field;
        void (EntryFields::*set)(std::uint32_t);
    } numbers[] = {{c.volume, &EntryFields::setVolume}, {c.pitch, &EntryFields::setPitch}};
    for (const auto& number : numbers) {
        if (const std::optional<std::uint32_t> value = parseFieldNumber(number.field->text().toStdString(), UINT32_MAX)) {
            (fields.*number.set)(*value);
        } else {
            invalid_.insert(number.field);
            errors << text(ToolText::BadFieldNumber).arg(number.field->text(), QString::number(UINT32_MAX));
        }
    }
    std::uint16_t flags = fields.flags() & ~KnownFlags;
    flags |= (c.textFlag->isChecked() ? TextPresent : 0) | (c.soundFlag->isChecked() ? SoundPresent : 0) |
             (c.standardFlag->isChecked() ? StandardMessage : 0) | (c.tokensFlag->isChecked() ? TokensPresent : 0);
    fields.setFlags(flags);
    showErrors(errors);
    edit_(fields);
}

void EntryFieldsPanel::showErrors(const QStringList& errors)
{
    const Controls& c = controls_;
    for (QLineEdit* field : {c.sound, c.volume, c.pitch})
        field->setStyleSheet(invalid_.contains(field) ? QStringLiteral("background: #ffd8d8") : QString());
    c.error->setText(errors.join(u'\n'));
    c.error->setVisible(!errors.isEmpty());
}

} // namespace tw
