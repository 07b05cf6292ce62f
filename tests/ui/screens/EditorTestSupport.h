#pragma once

// What the house and client editor tests share: the real editors behind the
// managers, finding and focusing their controls, and the checks every editor of
// published properties must pass.

#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "../../core/operations/ScriptedEditors.h"

#include "core/app/Error.h"
#include "core/data/KeyValue.h"
#include "core/data/Options.h"
#include "core/operations/PropertyEditor.h"
#include "ui/screens/editors/ClientEditorFrm.h"
#include "ui/screens/editors/HouseEditorFrm.h"
#include "ui/toolkit/zyComboBox.h"
#include "ui/toolkit/zyEdit.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

// The scripted editors, except that houses and clients are entered in the real
// editors.
class TRealEditorFactory : public TScriptedEditorFactory {
  public:
    std::unique_ptr<THouseEditor> CreateHouseEditor() override {
        return std::make_unique<THouseEditorFrm>();
    }
    std::unique_ptr<TClientEditor> CreateClientEditor() override {
        return std::make_unique<TClientEditorFrm>();
    }
};

// A delivered database with its pick lists read, and a messenger that records
// what the editors show.
inline std::unique_ptr<TScriptedMessenger> StartEditorTest() {
    FreshDatabase(TTestContent::Delivered);
    ProgramOptions().Refresh();
    return std::make_unique<TScriptedMessenger>();
}

template <class T = TzyEdit> T* Control(QWidget& editor, const QString& name) {
    T* control = editor.findChild<T*>(name);
    if (!control)
        throw EOrbelError(QStringLiteral("no control ") + name);
    return control;
}

inline void ShowActive(QWidget& window) {
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

inline void FocusOn(QWidget* control) {
    control->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

// The name of the control that has the focus; an editable combo box hands the
// focus to its line edit, which counts as the combo box.
inline QString FocusedName() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return QString();
    if (!focus->objectName().startsWith(QLatin1String("edt")) && focus->parentWidget() &&
        qobject_cast<TzyComboBox*>(focus->parentWidget()))
        focus = focus->parentWidget();
    return focus->objectName();
}

// The published properties with the deal type first: writing it empties the
// prices of unchecked sections.
inline QList<TEditorProperty> DealTypeFirst(QList<TEditorProperty> props) {
    std::stable_partition(props.begin(), props.end(),
                          [](const TEditorProperty& p) { return p.Name == "DealType"; });
    return props;
}

// Every published property but `except` of a new editor reads empty or 0.
inline void CheckNewEditorEmpty(const TPropertyEditor& editor, const QString& except = QString()) {
    for (const TEditorProperty& p : editor.Properties()) {
        if (p.Name == except)
            continue;
        const QString v = editor.Property(p.Name).toString();
        QVERIFY2(v.isEmpty() || v == QLatin1String("0"), qPrintable(p.Name + "=" + v));
    }
}

// Every published property is served by a control and reads back what was
// written, converted to its kind.
inline void
CheckEveryPropertyRoundTrips(TPropertyEditor& editor,
                             const std::function<QVariant(const TEditorProperty&)>& sampleOf) {
    const QList<TEditorProperty> props = DealTypeFirst(editor.Properties());
    for (const TEditorProperty& p : props)
        editor.SetProperty(p.Name, sampleOf(p));
    for (const TEditorProperty& p : props) {
        const QVariant expected = TPropertyEditor::Normalize(p.Kind, sampleOf(p));
        QVERIFY2(editor.Property(p.Name) == expected,
                 qPrintable(p.Name + ": " + editor.Property(p.Name).toString()));
    }
}

// With codes typed the code box is enabled, with codes generated it is not; the
// control named `focused` has the focus when the editor is shown.
template <class TFrm> void CheckFirstFocus(bool automatic, const QString& focused) {
    TKeyValue().SetFlag(TKeyValue::kAutomaticCodes, automatic);
    TFrm editor;
    QCOMPARE(Control(editor, "edtCode1")->isEnabled(), !automatic);
    ShowActive(editor);
    QCOMPARE(FocusedName(), focused);
}
