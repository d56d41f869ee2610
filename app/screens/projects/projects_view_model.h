#pragma once

#include "models/project.h"
#include "screens/records/record_list_view_model.h"

namespace corvane {

// The projects screen: search, cards that open the project's page, the create form.
class ProjectsViewModel : public RecordListViewModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit ProjectsViewModel(QObject* parent = nullptr);
    ProjectsViewModel(const AppServices& services, QObject* parent = nullptr);

    // A card: name, members ("3 members"), logs ("12 logs"), budget ("Budget: 13h", or empty),
    // manager ("Manager: …", or empty).
    static QVariantMap rowOf(const Project& project);
};

}  // namespace corvane
