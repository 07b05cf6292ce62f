#pragma once

#include "core/reports/RepDocument.h"

#include <QDateTime>
#include <QList>
#include <QPair>

#include <memory>

class TRepDataSource;

// Fills a template from data sets and variables and cuts it into pages.
//
// On the first page the report title comes first, then the page header, which
// repeats at the top of every page; the page footer sits at the bottom of every
// page. Each master band prints once per row of its data set (or for the current
// row only), each following detail band once per matching row of its own data
// set, group headers and footers around runs of master rows with the same group
// value, and the summary after all data. A stretching text makes its band taller.
// A band that does not fit is cut: what lies above the page's end stays, texts
// are cut between lines, other objects move whole to the next page; a band kept
// together moves whole to the next page (and is cut only when taller than a page).
// A template that prints [TotalPages#] is laid out twice, the second time with
// the page count of the first.
class TRepLayout {
  public:
    using TVariables = QList<QPair<QString, QString>>;

    static TRepDocument Run(std::shared_ptr<const TRepTemplate> tmpl,
                            const QList<TRepDataSource*>& sources, const TVariables& variables,
                            const QDateTime& now = QDateTime::currentDateTime());
};
