#pragma once

#include "core/reports/Rep.h"

// A report filled with the agency's own texts: the variables u_Company, u_Tel,
// u_Fax, u_Address, u_Zip (the company record) and u_Operator (the login name of
// the operator), in this order.
class TProjRep : public TRep {
  public:
    TProjRep();
};
