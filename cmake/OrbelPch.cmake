# Precompiled headers: the Qt headers almost every file includes are compiled once
# per library instead of once per file. The core library has its own (Core, Gui,
# Sql); the UI library adds the widget headers. Programs and test support reuse
# the one of the richest library they link, so a test or bench file costs no
# extra header compile either.
set(ORBEL_PCH_CORE_HEADERS
  <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QList> <QtCore/QHash>
  <QtCore/QMap> <QtCore/QVariant> <QtCore/QByteArray> <QtCore/QDate> <QtCore/QDateTime>
  <QtCore/QFile> <QtCore/QFileInfo> <QtCore/QDir> <QtCore/QRegularExpression>
  <QtCore/QCoreApplication> <QtCore/QPointer> <QtCore/QUrl>
  <QtGui/QColor> <QtGui/QImage> <QtGui/QPainter>
  <QtSql/QSqlDatabase> <QtSql/QSqlQuery> <QtSql/QSqlRecord> <QtSql/QSqlError>
  <algorithm> <functional> <memory> <vector>)
set(ORBEL_PCH_UI_HEADERS
  <QtWidgets/QApplication> <QtWidgets/QWidget> <QtWidgets/QDialog> <QtWidgets/QLabel>
  <QtWidgets/QPushButton> <QtWidgets/QLineEdit> <QtWidgets/QComboBox> <QtWidgets/QCheckBox>
  <QtWidgets/QRadioButton> <QtWidgets/QGroupBox> <QtWidgets/QBoxLayout>
  <QtWidgets/QGridLayout> <QtWidgets/QFormLayout> <QtWidgets/QPlainTextEdit>
  <QtWidgets/QListWidget> <QtWidgets/QHeaderView> <QtWidgets/QMenu> <QtWidgets/QToolBar>
  <QtWidgets/QFileDialog> <QtGui/QAction> <QtGui/QKeyEvent>)

target_precompile_headers(orbel_core PRIVATE ${ORBEL_PCH_CORE_HEADERS})
target_compile_options(orbel_core PRIVATE -Winvalid-pch)
target_compile_options(orbel_ui PRIVATE -Winvalid-pch)
target_precompile_headers(orbel_ui PRIVATE ${ORBEL_PCH_CORE_HEADERS} ${ORBEL_PCH_UI_HEADERS})

# Every executable and support library of these folders reuses the headers of
# the library it links.
function(orbel_reuse_pch dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    orbel_reuse_pch(${sub})
  endforeach()
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "EXECUTABLE|STATIC_LIBRARY" OR t STREQUAL "orbel_core"
       OR t STREQUAL "orbel_ui")
      continue()
    endif()
    get_target_property(links ${t} LINK_LIBRARIES)
    # A header set the compiler cannot use is reported instead of silently
    # falling back to compiling the headers again.
    target_compile_options(${t} PRIVATE -Winvalid-pch)
    if("orbel_ui" IN_LIST links)
      target_precompile_headers(${t} REUSE_FROM orbel_ui)
    elseif("orbel_core" IN_LIST links OR "orbel_test_support" IN_LIST links)
      target_precompile_headers(${t} REUSE_FROM orbel_core)
    endif()
  endforeach()
endfunction()
orbel_reuse_pch(${CMAKE_SOURCE_DIR})
