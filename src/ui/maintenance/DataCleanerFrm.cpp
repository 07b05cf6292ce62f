/*
 * Clears either all house data or all client data. Two radio buttons pick the range, under a red
 * warning that this cannot be undone. On OK, CloseQuery requires a choice and a delete
 * confirmation, then calls TDataCleaner::Clear with the matching range and reload callback.
 * Returning false keeps the dialog open with the choice still set.
 */
#include "ui/maintenance/DataCleanerFrm.h"

#include "core/app/Messenger.h"
#include "core/data/Database.h"
#include "core/maintenance/DataCleaner.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>

TDataCleanerFrm::TDataCleanerFrm(QWidget* parent)
    : TADlgFrm(parent), m_houses(new QRadioButton(QStringLiteral("房源相关数据，包括："))),
      m_clients(new QRadioButton(QStringLiteral("客户相关数据，包括："))) {
    setObjectName(QStringLiteral("DataCleanerFrm"));
    setWindowTitle(QStringLiteral("数据清理"));
    // At most one range; none when the dialog opens.
    auto* group = new QButtonGroup(this);
    group->addButton(m_houses, 0);
    group->addButton(m_clients, 1);

    auto* picture = new QLabel;
    picture->setPixmap(style()->standardIcon(QStyle::SP_TrashIcon).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // The left margin puts each description under its radio button's text instead of under the
    // button.
    auto indented = [](const QString& text) {
        auto* label = new QLabel(text);
        label->setContentsMargins(22, 0, 0, 6);
        return label;
    };
    auto* warning = new QLabel(QStringLiteral("警告："));
    auto* warningText = new QLabel(QStringLiteral("数据清除之后将不可恢复！"));
    warning->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    warningText->setStyleSheet(QStringLiteral("color: red"));

    auto* grid = new QGridLayout(Body());
    grid->setContentsMargins(12, 12, 12, 8);
    // The picture spans rows 0 to 5 in the left column.
    grid->addWidget(picture, 0, 0, 6, 1);
    grid->addWidget(new QLabel(QStringLiteral("请选择清除范围:")), 0, 1, 1, 2);
    grid->addWidget(m_houses, 1, 1, 1, 2);
    grid->addWidget(indented(QStringLiteral("房源信息以及房源的跟进与成交记录。")), 2, 1, 1, 2);
    grid->addWidget(m_clients, 3, 1, 1, 2);
    grid->addWidget(indented(QStringLiteral("客户信息以及客户跟进记录。")), 4, 1, 1, 2);
    grid->addWidget(warning, 5, 1);
    grid->addWidget(warningText, 5, 2);
    grid->setColumnStretch(2, 1);
    // Row 6 is empty and takes the spare height, keeping the content at the top.
    grid->setRowStretch(6, 1);
}

bool TDataCleanerFrm::CloseQuery() {
    if (!m_houses->isChecked() && !m_clients->isChecked()) {
        ShowInfo(QStringLiteral("必须选择要清除的数据范围!"));
        return false;
    }
    // Declining returns false, so the dialog stays open and the chosen range is kept.
    if (!ConfirmDelete(QStringLiteral("所选中的数据")))
        return false;
    // The check at the top guarantees one radio is checked, so anything other than houses means
    // clients.
    const bool houses = m_houses->isChecked();
    // An error rolls back and reaches the program's error handler; the dialog stays.
    TDataCleaner::Clear(DbConnection(), houses ? TDataCleaner::Houses : TDataCleaner::Clients,
                        houses ? ReloadHouses : ReloadClients);
    // This is reached only when Clear returns without raising, which is the only path that lets
    // the dialog close.
    return true;
}
