/*
 * Provides the shared base of the record editors: helpers create edit boxes, combos and memos
 * named after a published property and bind that property's read and write to the control in one
 * property table. Number and date boxes are also recorded, so CheckTypedBoxes can parse each one
 * and refuse bad or negative amounts. Confidential fields show a mask while unfocused; an event
 * hook reveals the stored value on focus-in and keeps the edited text on focus-out. Layout helpers
 * place captioned fields in label-and-field grid slots and record the captions used in error
 * messages.
 */
#include "ui/screens/editors/vEditorFrm.h"

#include "ui/screens/editors/WidgetHook.h"

#include "core/app/Error.h"
#include "core/app/Messenger.h"
#include "core/data/KeyValue.h"
#include "core/data/Options.h"
#include "ui/toolkit/FocusColor.h"
#include "ui/toolkit/zyComboBox.h"
#include "ui/toolkit/zyEdit.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>

// Shown in a concealed box that holds a value; an empty value shows empty, so an unset field does
// not look set.
const QString TvEditorFrm::kMask = QStringLiteral("*****");

namespace {

// Dynamic property names kept on widgets: the text last written into a memo, and the caption a
// field reports in messages.
const char* const kWrittenText = "orbelWrittenText";
const char* const kCaption = "orbelCaption";

// The caption of the field a box belongs to: its own, or that of the line of
// boxes it sits in; the property name when it has none.
QString CaptionOf(const QWidget* box, const QString& fallback) {
    // Walks up through the parents, so a box inside an Inline line takes the caption Put set on
    // the line.
    for (const QWidget* w = box; w; w = w->parentWidget()) {
        const QString caption = w->property(kCaption).toString();
        if (!caption.isEmpty())
            return caption;
    }
    return fallback;
}

// A memo shows line breaks as LF; the stored texts break lines with CR LF. A memo
// whose text was not edited gives back exactly what was written into it.
QString MemoText(const QPlainTextEdit* memo) {
    const QString shown = memo->toPlainText();
    const QString written = memo->property(kWrittenText).toString();
    // CR LF is folded to LF before comparing; if equal, the memo was not edited and the stored
    // text returns unchanged. For example, written "a\r\nb" shows "a\nb"; edited to "a\nc", it
    // reads back "a\r\nc".
    if (shown == QString(written).replace(QStringLiteral("\r\n"), QStringLiteral("\n")))
        return written;
    return QString(shown).replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

void SetMemoText(QPlainTextEdit* memo, const QString& text) {
    memo->setProperty(kWrittenText, text);
    memo->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

QString BoxText(const QWidget* box) {
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(box))
        return MemoText(memo);
    return static_cast<const QLineEdit*>(box)->text();
}

void SetBoxText(QWidget* box, const QString& text) {
    if (auto* memo = qobject_cast<QPlainTextEdit*>(box))
        SetMemoText(memo, text);
    else
        static_cast<QLineEdit*>(box)->setText(text);
}

// Every kind except Text counts, so such boxes lose the input method and are parsed on OK.
bool IsNumberOrDate(TPropertyKind kind) {
    return kind != TPropertyKind::Text;
}

} // namespace

// The hook's handler calls back into this window, so the hook exists before any SecretBox or
// SecretMemo can ask it to watch a box.
TvEditorFrm::TvEditorFrm(const TEditorProperties& published, QWidget* parent)
    : TADlgFrm(parent), m_props(published),
      m_secretHook(
          new TWidgetHook(this, [this](QWidget* box, QEvent* event) { SecretEvent(box, event); })) {
}

// Hiding the window on destruction takes the focus from a confidential box; by
// then the stored values are gone, so the masking stops first.
TvEditorFrm::~TvEditorFrm() {
    delete m_secretHook;
}

TPropertyKind TvEditorFrm::KindOfProperty(const QString& name) const {
    return m_props.KindOf(name);
}

QVariant TvEditorFrm::ReadProperty(const QString& name) const {
    return m_props.Get(name);
}

void TvEditorFrm::WriteProperty(const QString& name, const QVariant& value) {
    m_props.Set(name, value);
}

// Accepts CR LF, lone CR or LF breaks; a trailing break adds no empty last item, so "a\r\nb\r\n"
// gives a and b, and an empty option gives an empty list.
QStringList TvEditorFrm::PickList(int index) {
    QString text = ProgramOptions().GetByIndex(index);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void TvEditorFrm::Bind(const QString& name, std::function<QVariant()> read,
                       std::function<void(const QVariant&)> write) {
    m_props.Bind(name, std::move(read), std::move(write));
}

void TvEditorFrm::InputMethodOff(QWidget* control) {
    control->setAttribute(Qt::WA_InputMethodEnabled, false);
}

// Only the text before the first '(' is kept, so "Price(yuan)" reports as "Price"; an empty
// caption sets nothing.
void TvEditorFrm::NameField(QWidget* field, const QString& caption) {
    if (!caption.isEmpty())
        field->setProperty(kCaption, caption.section(u'(', 0, 0));
}

bool TvEditorFrm::CheckTypedBoxes() {
    for (const auto& [box, kind] : std::as_const(m_typedBoxes)) {
        // Without a caption, the object name less its three-letter prefix and trailing 1 is used:
        // edtBuildArea1 gives BuildArea.
        const QString caption =
            CaptionOf(box, box->objectName().mid(3).chopped(1)) + QStringLiteral(": ");
        QVariant value;
        // The first box that fails to parse ends the check, handing Refuse the box and its caption
        // plus the error's message.
        try {
            value = ReadBox(box, kind);
        } catch (const EOrbelError& e) {
            return Refuse(box, caption + e.Message());
        }
        // Only Decimal and Money must be non-negative; Integer and dates are only parsed.
        const bool amount = kind == TPropertyKind::Decimal || kind == TPropertyKind::Money;
        if (amount && value.toDouble() < 0)
            return Refuse(box, caption + QStringLiteral("不能为负数."));
    }
    return true;
}

// ---- controls -------------------------------------------------------------------

QVariant TvEditorFrm::ReadBox(const TzyEdit* box, TPropertyKind kind) const {
    switch (kind) {
    case TPropertyKind::Integer:
        return box->AsInteger();
    case TPropertyKind::Decimal:
    case TPropertyKind::Money:
        return box->AsDouble();
    case TPropertyKind::DateTime:
        return box->AsDateTime();
    case TPropertyKind::Date:
    case TPropertyKind::OptionalDate: {
        const QDate d = box->AsDate();
        return d.isValid() ? QVariant(d.startOfDay()) : QVariant();
    }
    default:
        return box->text();
    }
}

void TvEditorFrm::WriteBox(TzyEdit* box, TPropertyKind kind, const QVariant& value) {
    switch (kind) {
    case TPropertyKind::Integer:
        box->SetAsInteger(value.toInt());
        break;
    case TPropertyKind::Decimal:
    case TPropertyKind::Money:
        box->SetAsDouble(value.toDouble());
        break;
    case TPropertyKind::DateTime: {
        // A date without a time of day shows as the date alone.
        const QDateTime dt = value.toDateTime();
        if (dt.isValid() && dt.time() == QTime(0, 0))
            box->SetAsDate(dt.date());
        else
            box->SetAsDateTime(dt);
        break;
    }
    case TPropertyKind::Date:
    case TPropertyKind::OptionalDate:
        // Only the date part is shown; a time of day in the value is dropped.
        box->SetAsDate(value.toDateTime().date());
        break;
    default:
        box->setText(value.toString());
    }
}

// The box is named edt<name>1; its property reads by parsing the text and writes by formatting it,
// both according to the property's kind.
TzyEdit* TvEditorFrm::Box(const QString& name) {
    auto* box = new TzyEdit;
    box->setObjectName(QStringLiteral("edt") + name + u'1');
    const TPropertyKind kind = KindOfProperty(name);
    if (IsNumberOrDate(kind)) {
        InputMethodOff(box);
        m_typedBoxes.append({box, kind});
    }
    Bind(
        name, [this, box, kind] { return ReadBox(box, kind); },
        [this, box, kind](const QVariant& v) { WriteBox(box, kind, v); });
    return box;
}

TzyComboBox* TvEditorFrm::Combo(const QString& name, const QStringList& items) {
    auto* combo = new TzyComboBox;
    combo->setObjectName(QStringLiteral("cmb") + name + u'1');
    combo->setEditable(true);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(4);
    combo->addItems(items);
    // Nothing is selected and the text is cleared, so a new record starts blank; any typed text is
    // read and written, even if it is not in the items.
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
    Bind(
        name, [combo] { return combo->currentText(); },
        [combo](const QVariant& v) { combo->setEditText(v.toString()); });
    return combo;
}

QPlainTextEdit* TvEditorFrm::Memo(const QString& name) {
    auto* memo = new QPlainTextEdit;
    memo->setObjectName(QStringLiteral("mm") + name + u'1');
    memo->setTabChangesFocus(true);
    Bind(
        name, [memo] { return MemoText(memo); },
        [memo](const QVariant& v) { SetMemoText(memo, v.toString()); });
    return memo;
}

TzyEdit* TvEditorFrm::SecretBox(const QString& name) {
    auto* box = new TzyEdit;
    box->setObjectName(QStringLiteral("edt") + name + u'1');
    // Unlike Box, a secret box is never added to the typed boxes and always reads back as text.
    AttachSecret(box, name);
    return box;
}

QPlainTextEdit* TvEditorFrm::SecretMemo(const QString& name) {
    auto* memo = new QPlainTextEdit;
    memo->setObjectName(QStringLiteral("mm") + name + u'1');
    memo->setTabChangesFocus(true);
    AttachSecret(memo, name);
    return memo;
}

// ---- confidential values ----------------------------------------------------------

void TvEditorFrm::AttachSecret(QWidget* box, const QString& name) {
    m_secrets.insert(box, TSecret{});
    m_secretHook->Watch(box);
    Bind(
        name, [this, box] { return SecretOf(box); },
        [this, box](const QVariant& v) { SetSecret(box, v.toString()); });
}

QString TvEditorFrm::SecretOf(QWidget* box) const {
    const TSecret& secret = m_secrets[box];
    // A revealed box shows the real text, so it is read live; otherwise the stored value is
    // returned, never the mask.
    return secret.revealed ? BoxText(box) : secret.value;
}

void TvEditorFrm::SetSecret(QWidget* box, const QString& value) {
    TSecret& secret = m_secrets[box];
    secret.value = value;
    if (secret.revealed)
        SetBoxText(box, value);
    else
        SetBoxText(box, value.isEmpty() ? QString() : kMask);
}

void TvEditorFrm::Reveal(QWidget* box) {
    TSecret& secret = m_secrets[box];
    // Guarded so a repeated focus-in does not overwrite text edited since the first reveal with
    // the older stored value.
    if (secret.revealed)
        return;
    secret.revealed = true;
    SetBoxText(box, secret.value);
}

void TvEditorFrm::Conceal(QWidget* box) {
    TSecret& secret = m_secrets[box];
    if (!secret.revealed)
        return;
    secret.value = BoxText(box);
    secret.revealed = false;
    // The text is stored as typed, but one of only spaces shows no mask, though it still reads
    // back as those spaces.
    SetBoxText(box, secret.value.trimmed().isEmpty() ? QString() : kMask);
}

void TvEditorFrm::SecretEvent(QWidget* box, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        Reveal(box);
    else if (event->type() == QEvent::FocusOut)
        Conceal(box);
}

// ---- focus and switches -----------------------------------------------------------

void TvEditorFrm::SetFocusControls(QWidget* first, QWidget* fallback) {
    m_first = first;
    m_fallback = fallback;
}

void TvEditorFrm::showEvent(QShowEvent* event) {
    TADlgFrm::showEvent(event);
    // Only shows the program causes move the focus, not those the window system sends, such as
    // restoring a minimized window.
    if (!event->spontaneous())
        FocusFirst();
}

void TvEditorFrm::FocusFirst() {
    // Falls back when the first control is unset or disabled, for example a code box locked by
    // ApplyAutomaticCode.
    QWidget* target = m_first && m_first->isEnabled() ? m_first : m_fallback;
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

void TvEditorFrm::ApplyAutomaticCode(TzyEdit* codeBox) {
    // The flag defaults to true when it is not stored, so codes are automatic and the box is
    // locked unless turned off.
    const bool automatic = TKeyValue().GetFlag(TKeyValue::kAutomaticCodes, true);
    codeBox->setEnabled(!automatic);
    SetBackground(codeBox, palette().color(automatic ? QPalette::Window : QPalette::Base));
}

// ---- layout -----------------------------------------------------------------------

QGroupBox* TvEditorFrm::Group(const QString& title, QGridLayout*& grid) {
    auto* group = new QGroupBox(title);
    grid = new QGridLayout(group);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    return group;
}

QLabel* TvEditorFrm::Label(const QString& text) {
    return new QLabel(text);
}

QWidget* TvEditorFrm::Inline(std::initializer_list<QWidget*> parts) {
    auto* line = new QWidget;
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    for (QWidget* part : parts)
        layout->addWidget(part, qobject_cast<QLabel*>(part) ? 0 : 1);
    return line;
}

// Each logical column takes two grid columns, label then field, and a span of n gives the field
// 2n−1 grid columns; col 1 with span 2 puts the label at grid column 2 and the field over columns
// 3 to 5.
void TvEditorFrm::Put(QGridLayout* grid, int row, int col, const QString& caption, QWidget* field,
                      int span) {
    NameField(field, caption);
    auto* label = new QLabel(caption);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(label, row, col * 2);
    grid->addWidget(field, row, col * 2 + 1, 1, span * 2 - 1);
}
