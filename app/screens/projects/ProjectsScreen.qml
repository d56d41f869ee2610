import QtQuick
import Corvane.Records
import Corvane.Projects

// Projects: search, cards that open the project's page, "New" for the create form.
RecordScreen {
    id: screen
    objectName: "projectsScreen"
    vm: ProjectsViewModel {
        objectName: "projectsViewModel"
    }
    hint: "Search projects…"
    addLabel: "New"
    emptyText: "No projects found"
    formName: "projectForm"

    delegate: ProjectCard {
        width: ListView.view.width - 32
        onOpened: screen.vm.open(key)
    }
}
