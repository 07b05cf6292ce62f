/*
 * For each published property name, keeps a getter and setter over one control, and routes Get and
 * Set through that pair. Values are normalized to the property's declared kind in both directions.
 * Bind calls KindOf only to check the name before it stores the pair. A later Bind with the same
 * name replaces the earlier pair, since QHash::insert overwrites. The BindText, BindFlag and
 * BindDateTime helpers wrap a control's text, checked state or date-time into such a pair.
 */
#include "ui/screens/editors/DialogProperties.h"

#include "core/app/Error.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

TPropertyKind TDialogProperties::KindOf(const QString& name) const {
    return TPropertyEditor::KindOf(m_published, name);
}

void TDialogProperties::Bind(const QString& name, TGetter get, TSetter set) {
    KindOf(name); // only published properties have controls
    m_bindings.insert(name, TBinding{std::move(get), std::move(set)});
}

void TDialogProperties::BindText(const QString& name, QLineEdit* edit) {
    Bind(
        name, [edit] { return QVariant(edit->text()); },
        [edit](const QVariant& v) { edit->setText(v.toString()); });
}

void TDialogProperties::BindText(const QString& name, QComboBox* combo) {
    Bind(
        name, [combo] { return QVariant(combo->currentText()); },
        [combo](const QVariant& v) {
            const QString text = v.toString();
            if (combo->isEditable()) {
                combo->setEditText(text);
                return;
            }
            // In a list-only combo, text that is not an item makes findText return -1, and index
            // -1 clears the selection.
            combo->setCurrentIndex(combo->findText(text));
        });
}

void TDialogProperties::BindText(const QString& name, QPlainTextEdit* memo) {
    Bind(
        name, [memo] { return QVariant(memo->toPlainText()); },
        [memo](const QVariant& v) { memo->setPlainText(v.toString()); });
}

void TDialogProperties::BindFlag(const QString& name, QAbstractButton* button) {
    Bind(
        name, [button] { return QVariant(button->isChecked()); },
        [button](const QVariant& v) { button->setChecked(v.toBool()); });
}

void TDialogProperties::BindDateTime(const QString& name, QDateTimeEdit* picker) {
    Bind(
        name, [picker] { return QVariant(picker->dateTime()); },
        [picker](const QVariant& v) {
            const QDateTime d = v.toDateTime();
            // A null or invalid value shows the current date and time rather than an empty picker.
            picker->setDateTime(d.isValid() ? d : QDateTime::currentDateTime());
        });
}

const TDialogProperties::TBinding& TDialogProperties::BindingOf(const QString& name) const {
    const auto it = m_bindings.constFind(name);
    if (it == m_bindings.constEnd())
        throw EOrbelError(QStringLiteral("编辑窗口没有属性 %1").arg(name));
    return *it;
}

QVariant TDialogProperties::Get(const QString& name) const {
    // The control's raw value is normalized to the declared kind before the caller sees it; Set
    // normalizes in the same way before the control gets the value.
    return TPropertyEditor::Normalize(KindOf(name), BindingOf(name).get());
}

void TDialogProperties::Set(const QString& name, const QVariant& value) {
    const TBinding& binding = BindingOf(name);
    binding.set(TPropertyEditor::Normalize(KindOf(name), value));
}

// Names come back in published order, each listed once per entry in m_published that has no
// binding.
QStringList TDialogProperties::Unbound() const {
    QStringList names;
    for (const TEditorProperty& p : m_published)
        if (!m_bindings.contains(p.Name))
            names << p.Name;
    return names;
}
