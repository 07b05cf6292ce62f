/*
 * Keeps read-only widgets in step with a data set's current row. Each Bind stores an update
 * closure and runs it at once. Refresh replays every closure on scroll, data change, layout reset,
 * open and close. Each closure holds its widget in a QPointer, so a widget that has been deleted
 * is skipped rather than touched.
 */
#include "ui/screens/details/FieldBinder.h"

#include "core/data/DataSet.h"
#include "core/data/FieldMask.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

// Confidential values the operator may not see show as the mask, whatever the format.
QString Shown(const TField& field, const TFieldBinder::TFormat& format) {
    // The mask comes before any format, so a formatter never receives a hidden value.
    if (field.Hidden())
        return kMaskText;
    return format ? format(field) : field.DisplayText();
}

} // namespace

TFieldBinder::TFieldBinder(TDataSet* data, QObject* parent) : QObject(parent), m_data(data) {
    for (auto signal : {&TDataSet::AfterScroll, &TDataSet::DataChanged, &TDataSet::LayoutReset,
                        &TDataSet::AfterOpen, &TDataSet::AfterClose})
        connect(data, signal, this, &TFieldBinder::Refresh);
}

void TFieldBinder::Add(std::function<void()> update) {
    update();
    m_updates.push_back(std::move(update));
}

void TFieldBinder::Bind(QLineEdit* box, TField* field, TFormat format) {
    box->setReadOnly(true);
    QPointer<QLineEdit> guard(box);
    Add([guard, field, format] {
        if (guard) {
            guard->setText(Shown(*field, format));
            guard->setCursorPosition(0);
        }
    });
}

void TFieldBinder::Bind(QLabel* label, TField* field, TFormat format) {
    QPointer<QLabel> guard(label);
    Add([guard, field, format] {
        if (guard)
            guard->setText(Shown(*field, format));
    });
}

void TFieldBinder::Bind(QPlainTextEdit* memo, TField* field) {
    memo->setReadOnly(true);
    QPointer<QPlainTextEdit> guard(memo);
    Add([guard, field] {
        if (guard)
            guard->setPlainText(field->Hidden() ? kMaskText : field->AsString().remove(u'\r'));
    });
}

void TFieldBinder::Refresh() {
    for (const auto& update : m_updates)
        update();
}

QString TFieldBinder::DateText(const TField& field) {
    const QDateTime when = field.AsDateTime();
    return when.isValid() ? when.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString TFieldBinder::AmountText(const TField& field) {
    if (field.IsNull())
        return QString();
    QString text = QString::number(field.AsFloat(), 'f', 2);
    // Worked: 12.5 formats as "12.50" and loses one zero to give "12.5". 300 becomes "300.00",
    // then "300." once the dot stops the zero loop, then "300", so the zeros of the integer part
    // survive.
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}
