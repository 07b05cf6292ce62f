/*
 * Builds a report whose variables are the current company's name, phone, fax, address and postcode
 * and the current operator's login, all in place before any template is loaded.
 */
#include "core/reports/ProjRep.h"

#include "core/data/Company.h"
#include "core/operators/Operator.h"

TProjRep::TProjRep() {
    const TCompany& company = CurrentCompany();
    AddVariable(QStringLiteral("u_Company"), company.CompanyName);
    AddVariable(QStringLiteral("u_Tel"), company.Tel);
    AddVariable(QStringLiteral("u_Fax"), company.Fax);
    AddVariable(QStringLiteral("u_Address"), company.Address);
    AddVariable(QStringLiteral("u_Zip"), company.Zip);
    AddVariable(QStringLiteral("u_Operator"), CurrentOperator().LoginId);
}
