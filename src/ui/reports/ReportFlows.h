#pragma once

#include <QList>

class QWidget;
class TDataSet;

// The print flows of the house and client lists.
// The template list of a group: needs right 10002 (without it the refusal is
// shown and nothing else); the template commands need right 10003.
void ShowReportList(const QList<TDataSet*>& dataSets, int group);
// Previews one template filled from the data sets; needs right 10002.
void RunReport(const QList<TDataSet*>& dataSets, int reportId);

// Installs the report engine: the print flows behind the managers' print
// commands, the preview window and the file dialogs of template files. Called
// once at start-up.
void InstallReports();
