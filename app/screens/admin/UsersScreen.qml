import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Records
import Corvane.Admin

// Users: search and refresh in the page header, one row per user, "New user" floating at the
// bottom right.
Rectangle {
    id: screen
    objectName: "usersScreen"
    property var params: ({})
    property string location

    color: AppColors.background

    UsersViewModel {
        id: users
        objectName: "usersViewModel"
    }

    PageHeader {
        id: header
        width: parent.width
        title: "Users"
        AppTextField {
            objectName: "userSearch"
            width: Math.min(260, screen.width - 200)
            hint: "Search…"
            prefixGlyph: Icons.search
            text: users.search
            onTextEdited: users.search = text
        }
        IconButton {
            objectName: "pageRefresh"
            glyph: Icons.refresh
            tooltip: "Refresh"
            onClicked: users.refresh()
        }
    }
    Item {
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        Spinner {
            anchors.centerIn: parent
            width: 32
            height: 32
            stroke: 3
            color: AppColors.primary
            visible: users.state.status === AsyncState.Loading
        }
        AppText {
            objectName: "usersError"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 32)
            visible: users.state.status === AsyncState.Error
            text: users.state.error
            color: AppColors.redAccent
            wrapMode: Text.Wrap
        }
        AppText {
            anchors.centerIn: parent
            visible: users.state.status === AsyncState.Empty
            text: "No users found"
            color: AppColors.textSecondary
        }
        ListView {
            objectName: "userList"
            anchors.fill: parent
            visible: users.state.status === AsyncState.Ready
            clip: true
            spacing: 6
            topMargin: 12
            bottomMargin: 88
            model: users.rows
            AppScrollBar.vertical: AppScrollBar {}
            delegate: UserRow {
                x: 16
                width: ListView.view.width - 32
                onEdit: users.edit(key)
                onRemove: users.requestDelete(key)
            }
        }
    }
    AppPrimaryButton {
        objectName: "newUser"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 24
        glyph: Icons.personAdd
        label: "New user"
        onPressed: users.add()
    }
    OnDemand {
        id: formDialog
        sourceComponent: UserFormDialog {
            form: users.form
        }
    }
    Connections {
        target: users.form
        function onOpenedChanged() {
            if (users.form.isOpen)
                formDialog.get().open();
        }
    }
    RecordQuestions {
        bridge: users.questions
    }
}
