/*
 * Holds the fixed list of tips shown in the daily tip window and picks one of them at random.
 */
#include "core/extras/DailyTips.h"

#include <QRandomGenerator>

const QStringList& DailyTips() {
    // A function-local static is built on the first call and shared by every later one, so the
    // returned reference stays valid for the program's life.
    static const QStringList tips{
        QStringLiteral("在所有录入和编辑界面中,敲回车可将焦点移到下一个框内"),
        QStringLiteral("在所有录入和编辑界面中,“Ctrl+回车”相当于按“确定”按纽"),
        QStringLiteral("在所有模式窗体中,按ESC键相当于按“取消”按纽退出该窗体"),
        QStringLiteral("双击列表中的某记录可自动弹出相应的编辑界面或其详情界面"),
        QStringLiteral("在为房源指定经纪人后，原房源录入人将自动失去该房源的修改权限"),
        QStringLiteral("当房源没有指定经纪人时，该房源的修改/删除操作可由录入人执行"),
        QStringLiteral("对于联系人、联系电话、门牌号一般用*号将其隐藏,"
                       "当鼠标移至框内获得焦点后才显示真实的内容"),
        QStringLiteral("各业务编号规则可以自定义，请点开“选项”界面设置"),
        QStringLiteral("各业务登记中的选项可以自已设置，请点开“选项”界面来操作"),
        QStringLiteral("房源中的备注项可以用*号来隐藏，请点开“选项”界面来设置"),
        QStringLiteral("可以设定是否允许经纪人修改房源，请点开“选项”界面来操作"),
        QStringLiteral("表格中的各列是可以设定隐藏或显示的，请点开“选择列”来设定"),
        QStringLiteral("右键点击表格可弹出快捷菜单"),
        QStringLiteral(
            "在正式试用时，可以点开“清除演示数据”来清空现有的数据，录入您公司的业务数据"),
        QStringLiteral("“操作”菜单中部份操作是针对当前列表框中所选定记录来的"),
        QStringLiteral("所有业务都可以自定义打印，请点开“打印设计”来操作"),
        QStringLiteral("所有业务数据都可以选择特定列来导出到文本文件、Excel、网页和CSV文件格式"),
        QStringLiteral("在所有窗体上按F1键可打开相应的帮助"),
    };
    return tips;
}

QString RandomDailyTip() {
    const QStringList& tips = DailyTips();
    // bounded(n) returns a value in [0, n), so with the 18 tips each index from 0 to 17 is equally
    // likely.
    return tips.at(int(QRandomGenerator::global()->bounded(tips.size())));
}
