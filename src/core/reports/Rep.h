#pragma once

#include "core/records/ContactLog.h"
#include "core/reports/RepDocument.h"
#include "core/reports/RepLayout.h"
#include "core/reports/RepTemplate.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TDataSet;
class TRepDataSource;

// One report engine instance: the template loaded last (the current template,
// whose Id the engine remembers), the variables and the data sets it is filled
// from, and the commands on the stored templates (table report). The preview and
// the designer are screens installed through TRepHooks.
class TRep {
  public:
    TRep();
    virtual ~TRep();
    TRep(const TRep&) = delete;
    TRep& operator=(const TRep&) = delete;

    // Appends a variable; an empty name adds nothing, an empty text becomes one
    // blank. Variables are read by name ([u_Company]) and through the data set "u".
    void AddVariable(const QString& name, const QString& text);
    const TRepLayout::TVariables& Variables() const { return m_variables; }

    // Registers a data set under a name; the report reads it without moving it.
    void AddDataSet(const QString& name, TDataSet* dataSet);
    // Registers data sets as "d0", "d1", … in order.
    void AddDataSets(const QList<TDataSet*>& dataSets);
    void ClearDataSets();
    // The registered data sets, then "u".
    QList<TRepDataSource*> Sources() const;

    // Loads a stored template into the engine (an empty design gives an empty
    // template) and makes it the current template.
    void LoadTemplate(int id);
    // As LoadTemplate, but a damaged template loads as far as it can be read;
    // LoadProblems() then describes what was repaired or left out.
    void LoadTemplateLenient(int id);
    const QStringList& LoadProblems() const { return m_loadProblems; }
    int CurrentTemplate() const { return m_current; }
    // The template in the engine; the designer edits it in place.
    TRepTemplate& Template() { return m_template; }
    const TRepTemplate& Template() const { return m_template; }

    // Lays out the template in the engine with the data sets and variables.
    TRepDocument Prepare() const;
    // As Prepare, for a preview or print: the houses and clients whose contact
    // the report carries are logged as printed.
    TRepDocument PreparePrint() const;
    // Loads, lays out (PreparePrint) and shows the template in the preview window.
    virtual void Preview(int id);
    // Logs the houses and clients whose contact the last laid-out report carried
    // (the preview's exports log them as exported).
    void RecordContacts(TContactAction action) const;
    // Loads the template leniently and opens the designer on it; raises when no
    // designer is installed.
    virtual void Design(int id);
    static bool CanDesign();

    // The template commands.
    void NewTemplate(const QString& title, int group);
    void DeleteTemplate(int id);
    void RenameTemplate(int id, const QString& title);
    // The designer's open command: asks for a file and loads it into the engine;
    // the current template stays, so the next store replaces it. True when loaded.
    bool LoadTemplateFile();
    void LoadTemplateFile(const QString& path);
    // The designer's save command: with `saveAs` asks for a file and writes the
    // template there, otherwise stores it in the current template's row.
    bool SaveTemplate(bool saveAs);
    void SaveTemplateFile(const QString& path) const;
    void StoreTemplate();

    // The file filter and default suffix of template files.
    static const QString kFileFilter;
    static const QString kDefaultSuffix;

  private:
    QByteArray StoredDesign(int id) const;
    void ClearContacts() const;

    TRepTemplate m_template;
    QStringList m_loadProblems;
    int m_current = 0;
    TRepLayout::TVariables m_variables;
    std::vector<std::unique_ptr<TRepDataSource>> m_sources;
    std::unique_ptr<TRepDataSource> m_user; // the data set "u"
};
