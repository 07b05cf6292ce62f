/*
 * Runs one report: a template is loaded from the report table or a file, then laid out against the
 * registered data sets plus the variable set "u". The preview and designer screens and the file
 * dialogs are optional TRepHooks, and each command checks for its hook before using it. A print
 * lays out the report and then logs the contacts the data set sources noted while the layout read
 * them. Stored designs go back to the current template's row, which is the Id set by the last
 * load.
 */
#include "core/reports/Rep.h"

#include "core/app/Error.h"
#include "core/data/Database.h"
#include "core/data/RecordSet.h"
#include "core/reports/RepDataSource.h"
#include "core/reports/RepHooks.h"

#include <QFile>
#include <QSaveFile>

const QString TRep::kFileFilter = QStringLiteral("Fr3文件|*.Fr3|所有文件|*.*");
const QString TRep::kDefaultSuffix = QStringLiteral("fr3");

// The variable source keeps a pointer to m_variables; TRep cannot be copied, so that pointer stays
// valid for the engine's whole life.
TRep::TRep() : m_user(std::make_unique<TRepVariableSource>(&m_variables)) {}

TRep::~TRep() = default;

void TRep::AddVariable(const QString& name, const QString& text) {
    if (name.isEmpty())
        return;
    m_variables.append({name, text.isEmpty() ? QStringLiteral(" ") : text});
}

void TRep::AddDataSet(const QString& name, TDataSet* dataSet) {
    m_sources.push_back(std::make_unique<TRepDataSetSource>(name, dataSet));
}

void TRep::AddDataSets(const QList<TDataSet*>& dataSets) {
    for (int i = 0; i < dataSets.size(); ++i)
        AddDataSet(QStringLiteral("d%1").arg(i), dataSets[i]);
}

void TRep::ClearDataSets() {
    m_sources.clear();
}

// Data sets come first in registration order and "u" is always appended last, so the list is never
// empty.
QList<TRepDataSource*> TRep::Sources() const {
    QList<TRepDataSource*> sources;
    for (const auto& s : m_sources)
        sources << s.get();
    sources << m_user.get();
    return sources;
}

// Returns empty bytes when no row matches the Id or when the result has no Fr3File column.
QByteArray TRep::StoredDesign(int id) const {
    TRecordSet& scratch = ScratchSet();
    scratch.Open(QStringLiteral("select * from report where Id=:Id"),
                 {Param(QStringLiteral("Id"), id)});
    TField* design = scratch.DataSet()->FindField(QStringLiteral("Fr3File"));
    return design && !scratch.DataSet()->IsEmpty() ? design->AsBytes() : QByteArray();
}

// The template and the problem list are reset before reading, so an Id with no stored design
// leaves an empty template behind rather than the previous one.
void TRep::LoadTemplate(int id) {
    m_template = TRepTemplate();
    m_loadProblems.clear();
    const QByteArray bytes = StoredDesign(id);
    // Set before parsing, so a design that fails to parse still leaves this Id as the current
    // template and an empty template in the engine.
    m_current = id;
    if (!bytes.isEmpty())
        m_template = TRepTemplate::FromJson(bytes);
}

void TRep::LoadTemplateLenient(int id) {
    m_template = TRepTemplate();
    m_loadProblems.clear();
    const QByteArray bytes = StoredDesign(id);
    m_current = id;
    if (!bytes.isEmpty())
        m_template = TRepTemplate::FromJsonLenient(bytes, &m_loadProblems);
}

// The template is copied into a shared pointer so that the document keeps its own style source
// after the engine loads a different template.
TRepDocument TRep::Prepare() const {
    return TRepLayout::Run(std::make_shared<const TRepTemplate>(m_template), Sources(),
                           m_variables);
}

// Trails are cleared first so that only the values read during this layout are logged as printed.
TRepDocument TRep::PreparePrint() const {
    ClearContacts();
    TRepDocument document = Prepare();
    RecordContacts(TContactAction::Print);
    return document;
}

void TRep::Preview(int id) {
    LoadTemplate(id);
    const TRepDocument document = PreparePrint();
    if (TRepHooks::Preview)
        TRepHooks::Preview(*this, document);
}

// Only data set sources carry a contact trail; the variable source "u" is kept outside m_sources
// and is never touched here.
void TRep::ClearContacts() const {
    for (const auto& source : m_sources) {
        if (auto* data = dynamic_cast<TRepDataSetSource*>(source.get()))
            data->Contacts().Clear();
    }
}

void TRep::RecordContacts(TContactAction action) const {
    for (const auto& source : m_sources) {
        if (auto* data = dynamic_cast<TRepDataSetSource*>(source.get()))
            data->Contacts().Record(action);
    }
}

bool TRep::CanDesign() {
    return bool(TRepHooks::Design);
}

void TRep::Design(int id) {
    if (!CanDesign())
        throw EOrbelError(QStringLiteral("本系统没有安装报表设计器."));
    LoadTemplateLenient(id);
    TRepHooks::Design(*this);
}

// The database supplies the new Id; the row starts with no design, so loading it later gives an
// empty template.
void TRep::NewTemplate(const QString& title, int group) {
    DbConnection().InsertWithNewId(
        QStringLiteral("report"),
        QStringLiteral("insert into report(Id,GrpId,Title)values(:Id,:GroupId,:Title)"),
        {Param(QStringLiteral("GroupId"), group), Param(QStringLiteral("Title"), title)});
}

void TRep::DeleteTemplate(int id) {
    DbConnection().Execute(QStringLiteral("delete from report where Id=:Id"),
                           {Param(QStringLiteral("Id"), id)});
}

void TRep::RenameTemplate(int id, const QString& title) {
    DbConnection().Execute(
        QStringLiteral("update report set Title=:Title where Id=:Id"),
        {Param(QStringLiteral("Title"), title), Param(QStringLiteral("Id"), id)});
}

// Returns false when no file dialog is installed or the user cancels; m_current is unchanged in
// every case.
bool TRep::LoadTemplateFile() {
    if (!TRepHooks::OpenFileName)
        return false;
    const QString path = TRepHooks::OpenFileName(kFileFilter);
    if (path.isEmpty())
        return false;
    LoadTemplateFile(path);
    return true;
}

void TRep::LoadTemplateFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EOrbelError(QStringLiteral("无法打开文件 %1").arg(path));
    // A file that is not a template raises before the engine changes.
    m_template = TRepTemplate::FromJson(file.readAll());
}

// Without saveAs the template goes to the current row; with saveAs, a missing dialog or a
// cancelled one writes nothing.
bool TRep::SaveTemplate(bool saveAs) {
    if (!saveAs) {
        StoreTemplate();
        return true;
    }
    if (TRepHooks::SaveFileName) {
        const QString path = TRepHooks::SaveFileName(kFileFilter, kDefaultSuffix);
        if (!path.isEmpty())
            SaveTemplateFile(path);
    }
    return true;
}

void TRep::SaveTemplateFile(const QString& path) const {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any existing file as it was.
    QSaveFile file(path);
    const QByteArray json = m_template.ToJson();
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit())
        throw EOrbelError(QStringLiteral("无法写入文件 %1").arg(path));
}

// Works as an upsert: when the row for m_current exists its design is updated, otherwise a row is
// inserted with that Id and the design.
void TRep::StoreTemplate() {
    const TxDBParameters design{{QStringLiteral("Fr3File"), m_template.ToJson()}};
    const TDBParameters key{Param(QStringLiteral("Id"), m_current)};
    TRecordSet& scratch = ScratchSet();
    if (scratch.Open(QStringLiteral("select 1 from report where Id=:Id"), key) > 0)
        DbConnection().Execute(QStringLiteral("update report set Fr3File=:Fr3File where Id=:Id"),
                               key, design);
    else
        DbConnection().Execute(
            QStringLiteral("insert into report (Fr3File,Id)values(:Fr3File,:Id)"), key, design);
}
