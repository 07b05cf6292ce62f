/*
 * Edits the properties of one band of a design and reports each edit as a change of the whole
 * template. Show copies the design into m_design, remembers the band's index and fills the editors
 * while m_showing is set. User edits then go through Edit, or for the master choice straight to
 * changed, as an undo name, a function that changes a template, and the band's index afterwards.
 * The panel never changes the design itself, so an edit is dropped unless an owner has set
 * changed. Before Show is given a valid band, the panel stays disabled.
 */
#include "ui/reports/DesignerBandPanel.h"

#include "core/reports/RepDataSource.h"
#include "ui/forms/GuardedCommand.h"
#include "ui/reports/DesignerBandItem.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Only master and detail bands print a data set.
bool IsData(TRepBandKind kind) {
    return kind == TRepBandKind::MasterData || kind == TRepBandKind::DetailData;
}

// Text of an entry in the master list, such as "主数据: d0 (Orders)" for a master band on d0 named
// Orders.
QString MasterText(const TRepBand& band) {
    QString text = TDesignerBandItem::KindName(band.kind) + QStringLiteral(": ") + band.dataSet;
    if (!band.name.isEmpty())
        text += QStringLiteral(" (%1)").arg(band.name);
    return text;
}

} // namespace

TDesignerBandPanel::TDesignerBandPanel(const QList<TRepDataSource*>& sources, QWidget* parent)
    : QWidget(parent), m_sources(sources) {
    auto* form = new QFormLayout(this);
    form->setContentsMargins(4, 4, 4, 4);
    m_kind = new QLabel(this);
    m_kind->setObjectName(QStringLiteral("bandKind"));
    form->addRow(QStringLiteral("栏目"), m_kind);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("bandName"));
    form->addRow(QStringLiteral("名称"), m_name);
    m_dataSet = new QComboBox(this);
    m_dataSet->setObjectName(QStringLiteral("bandDataSet"));
    // The data set names are fixed, d0 to d4, whatever sources were handed in. Show selects by
    // text, so a band on any other name shows no current set.
    for (int i = 0; i < 5; ++i)
        m_dataSet->addItem(QStringLiteral("d%1").arg(i));
    form->addRow(QStringLiteral("数据集"), m_dataSet);
    m_master = new QComboBox(this);
    m_master->setObjectName(QStringLiteral("bandMaster"));
    form->addRow(QStringLiteral("主数据栏目"), m_master);
    m_masterField = new QComboBox(this);
    m_masterField->setObjectName(QStringLiteral("bandMasterField"));
    form->addRow(QStringLiteral("主表字段"), m_masterField);
    m_detailField = new QComboBox(this);
    m_detailField->setObjectName(QStringLiteral("bandDetailField"));
    form->addRow(QStringLiteral("明细字段"), m_detailField);
    m_condition = new QLineEdit(this);
    m_condition->setObjectName(QStringLiteral("bandCondition"));
    m_condition->setToolTip(QStringLiteral("值改变时开始新的一组, 如 d0.\"District\""));
    form->addRow(QStringLiteral("分组条件"), m_condition);
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("bandNote"));
    m_note->setWordWrap(true);
    form->addRow(m_note);
    Wire();
    setEnabled(false);
}

// Returns the first source with that name, or nullptr, in which case FillFields offers no fields
// from it.
TRepDataSource* TDesignerBandPanel::Source(const QString& name) const {
    for (TRepDataSource* s : m_sources)
        if (s->Name() == name)
            return s;
    return nullptr;
}

// The scan starts at the band above and stops at the first master, passing over any other kind. In
// [title, master, detail, master, detail], band 4 belongs to band 3 and band 2 to band 1, while
// band 0 gets -1.
int TDesignerBandPanel::MasterOf(const TRepTemplate& design, int detail) {
    for (int i = detail - 1; i >= 0; --i)
        if (design.bands[i].kind == TRepBandKind::MasterData)
            return i;
    return -1;
}

int TDesignerBandPanel::MoveUnder(TRepTemplate& design, int detail, int master) {
    // Taking the band out shifts every later band up by one, hence the adjusted master index.
    const TRepBand band = design.bands.takeAt(detail);
    if (master > detail)
        --master;
    // Details already right under the master are passed over, so the moved band goes last among
    // them. Moving band 1 of [M, D, M, D] under band 2: after the take the list is [M, M, D] and
    // master becomes 1; the scan passes the D at 2, the band goes in at 3, and 3 is returned.
    int at = master + 1;
    while (at < design.bands.size() && design.bands[at].kind == TRepBandKind::DetailData)
        ++at;
    design.bands.insert(at, band);
    return at;
}

void TDesignerBandPanel::Edit(const QString& what, const std::function<void(TRepBand&)>& edit) {
    // m_showing drops the signals that Show's own filling could raise; with no band or no
    // listener, the edit is dropped too.
    if (m_showing || m_index < 0 || !changed)
        return;
    // The index is captured by value, so the change applies to the band that was shown when it was
    // made.
    const int index = m_index;
    changed(
        what, [index, edit](TRepTemplate& t) { edit(t.bands[index]); }, index);
}

void TDesignerBandPanel::Wire() {
    ConnectGuarded(m_name, &QLineEdit::editingFinished, this, [this] {
        const QString name = m_name->text();
        Edit(QStringLiteral("栏目名称"), [name](TRepBand& b) { b.name = name; });
    });
    ConnectGuarded(m_condition, &QLineEdit::editingFinished, this, [this] {
        const QString condition = m_condition->text();
        Edit(QStringLiteral("分组条件"), [condition](TRepBand& b) { b.condition = condition; });
    });
    // activated fires only on a user's choice, not when Show sets the index.
    ConnectGuarded(m_dataSet, &QComboBox::activated, this, [this] {
        const QString set = m_dataSet->currentText();
        // The link fields belong to the old data set.
        Edit(QStringLiteral("数据集"), [set](TRepBand& b) {
            // Reselecting the same set keeps the detail link field.
            if (b.dataSet != set)
                b.detailField.clear();
            b.dataSet = set;
        });
    });
    // One wiring serves both link field combos, with the member pointer choosing which field of
    // the band is set. The value stored is the field name from the item data, not the label shown.
    const auto field = [this](QComboBox* combo, QString TRepBand::*member, const QString& what) {
        ConnectGuarded(combo, &QComboBox::activated, this, [this, combo, member, what] {
            const QString name = combo->currentData().toString();
            Edit(what, [member, name](TRepBand& b) { b.*member = name; });
        });
    };
    field(m_masterField, &TRepBand::masterField, QStringLiteral("主表字段"));
    field(m_detailField, &TRepBand::detailField, QStringLiteral("明细字段"));
    ConnectGuarded(m_master, &QComboBox::activated, this, [this] {
        // Show stores each master's band index as item data, and -1 for the none entry.
        const int master = m_master->currentData().toInt();
        const int detail = m_index;
        // Choosing the none entry, or the master the band already has, makes no change.
        if (m_showing || detail < 0 || master < 0 || !changed ||
            MasterOf(m_design, detail) == master)
            return;
        // The same move is used twice: on a copy here to learn where the band lands, and then in
        // the change handed on.
        const auto move = [detail, master](TRepTemplate& t) {
            const int old = MasterOf(t, detail);
            // The master field belongs to the old master's data set.
            if (old < 0 || t.bands[old].dataSet != t.bands[master].dataSet)
                t.bands[detail].masterField.clear();
            return MoveUnder(t, detail, master);
        };
        TRepTemplate after = m_design;
        const int at = move(after);
        // move captures detail and master by value, so it repeats the same step on any template
        // equal to m_design.
        changed(
            QStringLiteral("主数据栏目"), [move](TRepTemplate& t) { move(t); }, at);
    });
}

void TDesignerBandPanel::FillFields(QComboBox* combo, const QString& dataSet,
                                    const QString& chosen) {
    combo->clear();
    // The first entry, with empty data, leaves the band unlinked.
    combo->addItem(QStringLiteral("(不关联)"), QString());
    if (TRepDataSource* source = Source(dataSet))
        for (int f = 0; f < source->FieldCount(); ++f) {
            const QString name = source->FieldName(f), label = source->FieldLabel(f);
            // Shown as "label (name)" when the two differ; the item data is the name in both
            // cases.
            combo->addItem(label == name ? name : QStringLiteral("%1 (%2)").arg(label, name), name);
        }
    int at = combo->findData(chosen);
    if (at < 0) {
        // A field of a data set the designer was not handed keeps its name.
        combo->addItem(chosen, chosen);
        at = combo->count() - 1;
    }
    combo->setCurrentIndex(at);
}

void TDesignerBandPanel::Show(const TRepTemplate& design, int index) {
    m_index = index >= 0 && index < design.bands.size() ? index : -1;
    setEnabled(m_index >= 0);
    // With no band, only the kind label is cleared; the other editors keep their text under the
    // disabled panel.
    if (m_index < 0) {
        m_kind->clear();
        return;
    }
    m_showing = true;
    // This copy is what the master choice later computes the move from.
    m_design = design;
    const TRepBand& band = design.bands[m_index];
    const bool data = IsData(band.kind), detail = band.kind == TRepBandKind::DetailData;
    m_kind->setText(TDesignerBandItem::KindName(band.kind));
    m_name->setText(band.name);
    m_dataSet->setEnabled(data);
    m_dataSet->setCurrentIndex(data ? m_dataSet->findText(band.dataSet) : -1);
    m_condition->setEnabled(band.kind == TRepBandKind::GroupHeader);
    m_condition->setText(band.condition);
    const int master = detail ? MasterOf(design, m_index) : -1;
    m_master->clear();
    // Only a detail band with no master gets the none entry, so findData below has an item to
    // select. For other kinds the list stays empty and nothing is current.
    if (detail && master < 0)
        m_master->addItem(QStringLiteral("(无)"), -1);
    for (int i = 0; detail && i < design.bands.size(); ++i)
        if (design.bands[i].kind == TRepBandKind::MasterData)
            m_master->addItem(MasterText(design.bands[i]), i);
    m_master->setCurrentIndex(m_master->findData(master));
    const QString masterSet = master >= 0 ? design.bands[master].dataSet : QString();
    // The master field's choices come from the master band's data set, and the detail field's from
    // the detail band's own set.
    FillFields(m_masterField, detail ? masterSet : QString(),
               detail ? band.masterField : QString());
    FillFields(m_detailField, detail ? band.dataSet : QString(),
               detail ? band.detailField : QString());
    for (QComboBox* combo : {m_master, m_masterField, m_detailField})
        combo->setEnabled(detail);
    m_note->setText(detail && master < 0
                        ? QStringLiteral("明细数据栏目要放在一个主数据栏目之下才会打印.")
                        : QString());
    m_note->setStyleSheet(QStringLiteral("color: #c00000;"));
    m_showing = false;
}
