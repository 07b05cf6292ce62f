/*
 * Runs a two-step export wizard over a TDataSet. The first page moves fields between an available
 * list and a chosen list and sets their order; the second page picks an output format and a file.
 * Each list item stores its dataset field index, so ChosenFields yields the indexes in the chosen
 * order. On the last page Next becomes OK. Accept then checks the choices, confirms any overwrite,
 * writes through TExportShell, records the export on the source's contacts and offers to open the
 * file. UpdateButtons must run after every list or page change.
 */
#include "ui/toolkit/DataExporterFrm.h"

#include "core/app/Error.h"
#include "core/app/Messenger.h"
#include "core/data/DataSet.h"
#include "core/toolkit/DataSetExportSource.h"
#include "ui/forms/DlgButtonBar.h"
#include "ui/forms/GuardedCommand.h"
#include "ui/toolkit/ExportShell.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Items are mapped back to fields through this role by index, not by their label text.
constexpr int kFieldRole = Qt::UserRole;
const QString kFieldsCaption = QStringLiteral("选择数据列");
const QString kOutputCaption = QStringLiteral("输出");

} // namespace

// The dataset may be null; then both lists start empty.
TDataExporterFrm::TDataExporterFrm(TDataSet* dataSet, QWidget* parent)
    : TaFrm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint),
      m_ds(dataSet), m_pages(new QStackedWidget(this)), m_available(new QListWidget),
      m_chosen(new QListWidget), m_formats(new QButtonGroup(this)), m_file(new QLineEdit),
      m_caption(new QLabel(this)) {
    setObjectName(QStringLiteral("DataExporterFrm"));
    setWindowTitle(QStringLiteral("导出..."));
    SetEscCancels(true);
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    // Index 0 is the fields page and index 1 the output page. GoNext treats the last index as the
    // finishing step.
    m_pages->addWidget(FieldsPage());
    m_pages->addWidget(OutputPage());

    auto* bar = new TDlgButtonBar(this);
    m_prior = bar->AddButton(QStringLiteral("上一步(&P)"));
    m_next = bar->AddButton(QStringLiteral("下一步(&N)"));
    m_cancel = bar->AddButton(QStringLiteral("取消"));
    m_help = bar->AddButton(QStringLiteral("帮助"));
    m_next->setDefault(true);
    ConnectGuarded(m_prior, &QPushButton::clicked, this, &TDataExporterFrm::GoPrior);
    ConnectGuarded(m_next, &QPushButton::clicked, this, &TDataExporterFrm::GoNext);
    ConnectGuarded(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(m_help, &QPushButton::clicked, this, [this] { ShowHelp(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 10, 12, 4);
    body->addWidget(m_caption);
    body->addWidget(m_pages, 1);
    layout->addLayout(body, 1);
    layout->addWidget(bar);

    if (m_ds) {
        for (int f = 0; f < m_ds->FieldCount(); ++f) {
            auto* item = new QListWidgetItem(m_ds->Field(f)->DisplayLabel(), m_available);
            item->setData(kFieldRole, f);
        }
    }
    // Selecting the first field at once enables the choose button; with no fields, row -1 leaves
    // it disabled.
    m_available->setCurrentRow(m_available->count() > 0 ? 0 : -1);
    m_pages->setCurrentIndex(0);
    m_caption->setText(kFieldsCaption);
    resize(500, 400);
    UpdateButtons();
}

QWidget* TDataExporterFrm::FieldsPage() {
    auto* page = new QWidget;
    m_available->setObjectName(QStringLiteral("lbAvailable1"));
    m_chosen->setObjectName(QStringLiteral("lbChosen1"));
    m_choose = new QPushButton(QStringLiteral(" >"), page);
    m_giveBack = new QPushButton(QStringLiteral("< "), page);
    m_up = new QPushButton(QStringLiteral("上移"), page);
    m_down = new QPushButton(QStringLiteral("下移"), page);
    for (QPushButton* b : {m_choose, m_giveBack, m_up, m_down})
        b->setFixedWidth(60);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 6, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("可选项")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("已选项")), 0, 2);
    grid->addWidget(m_available, 1, 0);
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(m_choose);
    middle->addWidget(m_giveBack);
    middle->addStretch(1);
    grid->addLayout(middle, 1, 1);
    grid->addWidget(m_chosen, 1, 2);
    auto* right = new QVBoxLayout;
    right->addStretch(1);
    right->addWidget(m_up);
    right->addWidget(m_down);
    right->addStretch(1);
    grid->addLayout(right, 1, 3);
    auto* help = new QLabel(QStringLiteral(
        "请从左边列表框中双击或点击\">\"按纽选择您将要导出的列,上下移动按纽可以调整列的前后位置."));
    help->setWordWrap(true);
    grid->addWidget(help, 2, 0, 1, 4);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);

    ConnectGuarded(m_choose, &QPushButton::clicked, this, &TDataExporterFrm::Choose);
    ConnectGuarded(m_giveBack, &QPushButton::clicked, this, &TDataExporterFrm::GiveBack);
    ConnectGuarded(m_available, &QListWidget::itemDoubleClicked, this, &TDataExporterFrm::Choose);
    ConnectGuarded(m_chosen, &QListWidget::itemDoubleClicked, this, &TDataExporterFrm::GiveBack);
    ConnectGuarded(m_up, &QPushButton::clicked, this, [this] { MoveChosen(-1); });
    ConnectGuarded(m_down, &QPushButton::clicked, this, [this] { MoveChosen(1); });
    ConnectGuarded(m_available, &QListWidget::currentRowChanged, this,
                   &TDataExporterFrm::UpdateButtons);
    ConnectGuarded(m_chosen, &QListWidget::currentRowChanged, this,
                   &TDataExporterFrm::UpdateButtons);
    return page;
}

QWidget* TDataExporterFrm::OutputPage() {
    auto* page = new QWidget;
    auto* formats = new QGroupBox(QStringLiteral("输出格式"), page);
    auto* formatLayout = new QVBoxLayout(formats);
    // Each button's id is its TExportFormat value, so Format converts checkedId back. No radio
    // button starts checked, so Format is empty until the user picks one.
    for (const TExportFormatInfo& info : ExportFormats()) {
        auto* choice = new QRadioButton(info.caption, formats);
        m_formats->addButton(choice, int(info.format));
        formatLayout->addWidget(choice);
    }
    auto* place = new QGroupBox(QStringLiteral("输出位置"), page);
    auto* placeLayout = new QHBoxLayout(place);
    m_file->setObjectName(QStringLiteral("edtFile1"));
    m_browse = new QPushButton(QStringLiteral("浏览..."), place);
    placeLayout->addWidget(new QLabel(QStringLiteral("文件")));
    placeLayout->addWidget(m_file, 1);
    placeLayout->addWidget(m_browse);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->addWidget(formats);
    layout->addWidget(place);
    layout->addStretch(1);
    ConnectGuarded(m_formats, &QButtonGroup::idClicked, this, &TDataExporterFrm::FormatChosen);
    ConnectGuarded(m_browse, &QPushButton::clicked, this, &TDataExporterFrm::Browse);
    return page;
}

// Moves the selected entry to the end of the other list; the list it left selects
// the entry now at its place, or its last entry.
void TDataExporterFrm::MoveItem(QListWidget* from, QListWidget* to) {
    // takeItem hands the item to the caller and addItem gives it to the target list, so the same
    // item, with its field index, moves across. For example, taking row 2 of 3 leaves 2 entries,
    // and row 1 becomes current.
    const int row = from->currentRow();
    if (row < 0)
        return;
    QListWidgetItem* item = from->takeItem(row);
    to->addItem(item);
    if (from->count() > 0)
        from->setCurrentRow(qMin(row, from->count() - 1));
}

void TDataExporterFrm::Choose() {
    MoveItem(m_available, m_chosen);
    // The chosen list gets a current row only if it had none, as on the first choice into an empty
    // list.
    if (m_chosen->currentRow() < 0 && m_chosen->count() > 0)
        m_chosen->setCurrentRow(0);
    UpdateButtons();
}

void TDataExporterFrm::GiveBack() {
    MoveItem(m_chosen, m_available);
    if (m_available->currentRow() < 0 && m_available->count() > 0)
        m_available->setCurrentRow(0);
    UpdateButtons();
}

// A step of -1 moves the entry up and +1 moves it down. A move past either end is ignored, for
// example down on the last row.
void TDataExporterFrm::MoveChosen(int step) {
    const int row = m_chosen->currentRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= m_chosen->count())
        return;
    m_chosen->insertItem(target, m_chosen->takeItem(row));
    m_chosen->setCurrentRow(target);
    UpdateButtons();
}

void TDataExporterFrm::UpdateButtons() {
    const bool chosen = m_chosen->currentRow() >= 0 && m_chosen->count() > 0;
    m_choose->setEnabled(m_available->currentRow() >= 0 && m_available->count() > 0);
    m_giveBack->setEnabled(chosen);
    m_up->setEnabled(chosen);
    m_down->setEnabled(chosen);
    const bool last = m_pages->currentIndex() == m_pages->count() - 1;
    m_prior->setEnabled(m_pages->currentIndex() > 0);
    // On the last page Next reads as OK, and both captions keep the &N accelerator.
    m_next->setText(last ? QStringLiteral("确定(&N)") : QStringLiteral("下一步(&N)"));
}

// Gives the chosen labels one per line, each ended by CR LF; SetSelectedFields reads the same form
// back.
QString TDataExporterFrm::SelectedFields() const {
    QString lines;
    for (int r = 0; r < m_chosen->count(); ++r)
        lines += m_chosen->item(r)->text() + QStringLiteral("\r\n");
    return lines;
}

void TDataExporterFrm::SetSelectedFields(const QString& lines) {
    // Splitting on LF and chopping a trailing CR accepts both CRLF and LF lines.
    for (QString line : lines.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Only the first available entry with the label moves. A label already chosen is no longer
        // available, so a repeated line moves nothing, and the chosen list takes the order of the
        // text.
        for (int r = 0; r < m_available->count(); ++r) {
            if (m_available->item(r)->text() == line) {
                m_available->setCurrentRow(r);
                MoveItem(m_available, m_chosen);
                break;
            }
        }
    }
    if (m_chosen->count() > 0)
        m_chosen->setCurrentRow(0);
    UpdateButtons();
}

QList<int> TDataExporterFrm::ChosenFields() const {
    QList<int> fields;
    for (int r = 0; r < m_chosen->count(); ++r)
        fields << m_chosen->item(r)->data(kFieldRole).toInt();
    return fields;
}

std::optional<TExportFormat> TDataExporterFrm::Format() const {
    // checkedId is -1 when no radio button is checked.
    const int id = m_formats->checkedId();
    if (id < 0)
        return std::nullopt;
    return TExportFormat(id);
}

void TDataExporterFrm::SetFormat(TExportFormat format) {
    // Checking a button in code does not emit idClicked, so FormatChosen is called directly to set
    // the file extension.
    m_formats->button(int(format))->setChecked(true);
    FormatChosen(int(format));
}

// The file box follows the format: its extension becomes the format's.
void TDataExporterFrm::FormatChosen(int id) {
    const QString name = m_file->text();
    // A blank box is left as it is; otherwise WithExtension puts the format's extension on the
    // name.
    if (!name.trimmed().isEmpty())
        m_file->setText(WithExtension(name, ExportFormatInfo(TExportFormat(id)).extension));
}

QString TDataExporterFrm::FileName() const {
    return m_file->text();
}

void TDataExporterFrm::SetFileName(const QString& name) {
    m_file->setText(name);
}

void TDataExporterFrm::Browse() {
    // value_or only keeps info pointing at a valid entry. With no format chosen, the save dialog
    // gets no filter and no extension.
    const TExportFormatInfo& info = ExportFormatInfo(Format().value_or(TExportFormat::Text));
    const QString name =
        TExportShell::AskSaveFile(this, Format() ? info.filter : QString(),
                                  Format() ? info.extension : QString(), m_file->text().trimmed());
    if (!name.isEmpty())
        m_file->setText(name);
}

void TDataExporterFrm::GoPrior() {
    if (m_pages->currentIndex() > 0)
        m_pages->setCurrentIndex(m_pages->currentIndex() - 1);
    // With two pages, going back always lands on the fields page, hence the fixed caption.
    m_caption->setText(kFieldsCaption);
    UpdateButtons();
}

void TDataExporterFrm::GoNext() {
    if (m_pages->currentIndex() < m_pages->count() - 1) {
        m_pages->setCurrentIndex(m_pages->currentIndex() + 1);
        m_caption->setText(kOutputCaption);
        UpdateButtons();
        return;
    }
    bool written = false;
    // The dialog closes only when Accept returns true. A refused check or an exception leaves
    // written false and the wizard open.
    RunGuarded([this, &written] { written = Accept(); });
    if (written)
        accept();
}

bool TDataExporterFrm::Accept() {
    // The checks run in this order: chosen fields, format, path, overwrite. Each refusal shows a
    // message and returns false.
    if (m_chosen->count() == 0) {
        ShowInfo(QStringLiteral("没有选择任何要导出的列,请返回上一步并选择."));
        return false;
    }
    if (!Format()) {
        ShowInfo(QStringLiteral("必须指定要导出的格式."));
        return false;
    }
    const QString path = m_file->text().trimmed();
    if (path.isEmpty()) {
        ShowInfo(QStringLiteral("必须指定要导出的文件位置."));
        m_file->setFocus();
        return false;
    }
    // The overwrite question is asked only when the file exists, and any answer but Yes stops the
    // export.
    if (QFileInfo::exists(path) &&
        Messenger().Message(TMsgKind::Warning,
                            QStringLiteral("\r\n该文件已经存在,是否继续执行并覆盖文件?"),
                            TMsgButtons::YesNo) != TMsgResult::Yes)
        return false;
    TDataSetExportSource source(*m_ds, ChosenFields());
    // m_rows keeps the count that Write returns.
    m_rows = TExportShell::Write(this, source, *Format(), path);
    // The export is recorded only after Write returns; if Write throws, this line is not reached.
    source.Contacts().Record(TContactAction::Export);
    const TMsgResult open = Messenger().Message(
        TMsgKind::Question,
        QStringLiteral("\r\n数据导出成功,共 %1条记录,是否现在就打开?    ").arg(m_ds->RecordCount()),
        TMsgButtons::OkCancel);
    // Cancel leaves the file closed. If no program opens it, only the file's location is shown,
    // and Accept still returns true.
    if (open == TMsgResult::Ok && !TExportShell::OpenFile(path))
        ShowInfo(QStringLiteral("没有找到打开该文件的程序, 文件已保存在:\r\n%1").arg(path));
    return true;
}
