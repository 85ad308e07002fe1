// The yardstick for the register list: a plain Qt program that opens a register file,
// reads the rows the program's list shows and fills a QTreeWidget with them, shows
// it and quits. It prints the number of rows listed.
//
//   register_list_peer REGISTER_FILE

#include <QApplication>
#include <QTimer>
#include <QTreeWidget>

#include <sqlite3.h>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return 1;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT id, form_name, description1, description2, remark, lock_marker FROM forms "
                               "ORDER BY id", -1, &stmt, nullptr) != SQLITE_OK)
        return 1;
    auto text = [stmt](int col) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, col)),
                                 sqlite3_column_bytes(stmt, col));
    };
    QList<QTreeWidgetItem*> items;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        items.append(new QTreeWidgetItem(
            {text(2) + QLatin1Char(' ') + text(3), text(1), text(4), QString::number(sqlite3_column_int64(stmt, 0)),
             text(5)}));
    sqlite3_finalize(stmt);
    sqlite3_close(db);

    QTreeWidget tree;
    tree.setColumnCount(5);
    tree.setHeaderLabels({QStringLiteral("Podatnik"), QStringLiteral("Formularz"), QStringLiteral("Uwagi"),
                          QStringLiteral("Identyfikator"), QStringLiteral("Blokada")});
    tree.setRootIsDecorated(false);
    tree.addTopLevelItems(items);
    tree.show();
    QTimer::singleShot(0, &tree, [&tree] { tree.close(); });
    const int result = app.exec();
    std::printf("%d\n", tree.topLevelItemCount());
    return result;
}
