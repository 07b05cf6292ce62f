#pragma once

#include "ui/forms/aFrm.h"

class QLabel;
class QPushButton;

// The about box: product name, version, code, the program's folder (a click
// opens it) and the data source; "用户信息" shows the company read-only.
class TAboutFrm : public TaFrm {
    Q_OBJECT
  public:
    explicit TAboutFrm(QWidget* parent = nullptr);

    QLabel* FolderLabel() const { return lblFolder; }
    QPushButton* OkButton() const { return btnOk; }
    QPushButton* CompanyButton() const { return btnCompany; }

  private:
    QLabel* lblFolder;
    QPushButton* btnOk;
    QPushButton* btnCompany;
};
