# Helpers shared by the application's areas and the tests.

# One precompiled header for the Qt, JSON and standard headers nearly every file includes. Targets
# whose flags match (the application's areas, the tests) reuse it instead of building their own.
function(corvane_pch_base)
  add_library(corvane_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_anchor.cpp)
  target_link_libraries(corvane_pch PUBLIC CorvaneUsage)
  if(NOT CORVANE_PCH OR CORVANE_FUZZ)
    return()
  endif()
  target_precompile_headers(corvane_pch PUBLIC
    <QByteArray> <QDateTime> <QHash> <QList> <QObject> <QPointer> <QString> <QStringList> <QTimer>
    <QUrl> <QVariant> <QVariantList> <QVariantMap> <QAbstractListModel> <QtQml/qqmlregistration.h>
    <nlohmann/json.hpp> <coroutine> <exception> <functional> <memory> <optional> <utility> <vector>)
endfunction()

# qmlcachegen through a wrapper that makes its output the same on every run, so a clean clone's
# QML objects come from the compiler cache.
get_target_property(CORVANE_REAL_QMLCACHEGEN Qt6::qmlcachegen LOCATION)
configure_file(${CMAKE_CURRENT_LIST_DIR}/qmlcachegen_stable.py.in
  ${CMAKE_BINARY_DIR}/tools/qmlcachegen-stable @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
    WORLD_EXECUTE)
set(CORVANE_QMLCACHEGEN ${CMAKE_BINARY_DIR}/tools/qmlcachegen-stable)

# Call between creating a target and giving it its QML module.
function(corvane_stable_qmlcachegen target)
  set_target_properties(${target} PROPERTIES QT_QMLCACHEGEN_EXECUTABLE ${CORVANE_QMLCACHEGEN})
endfunction()

function(corvane_use_pch target)
  if(CORVANE_PCH AND NOT CORVANE_FUZZ)
    target_precompile_headers(${target} REUSE_FROM corvane_pch)
  endif()
endfunction()

# corvane_add_area(TARGET URI uri [SOURCES ...] [QML_FILES ...] [SINGLETONS ...] [DEPENDENCIES uri ...])
# One area of the application: a static library with its C++ and its QML module, linked whole
# into the App library. Headers of QML types stay reachable by their bare name, which is how the
# generated type registrations include them.
function(corvane_add_area target)
  cmake_parse_arguments(ARG "" "URI" "SOURCES;QML_FILES;SINGLETONS;RESOURCES;DEPENDENCIES" ${ARGN})
  qt_add_library(${target} STATIC ${ARG_SOURCES})
  corvane_stable_qmlcachegen(${target})
  if(ARG_SINGLETONS)
    set_source_files_properties(${ARG_SINGLETONS} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
  endif()
  set(extra)
  if(ARG_QML_FILES)
    list(APPEND extra QML_FILES ${ARG_QML_FILES})
  endif()
  if(ARG_RESOURCES)
    list(APPEND extra RESOURCES ${ARG_RESOURCES})
  endif()
  if(ARG_DEPENDENCIES)
    list(APPEND extra DEPENDENCIES ${ARG_DEPENDENCIES})
  endif()
  qt_add_qml_module(${target}
    URI ${ARG_URI}
    VERSION 1.0
    RESOURCE_PREFIX /qt/qml
    NO_PLUGIN
    ${extra})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC CorvaneUsage)
  corvane_use_pch(${target})
  set_property(GLOBAL APPEND PROPERTY CORVANE_AREAS ${target})
endfunction()
