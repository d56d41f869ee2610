#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace corvane {

class RecordForm;

// A form's fields as rows, for the Repeater that builds the form: the field's description and
// its current value as each input shows it. A change of one value updates that row only.
class FormFieldsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by a form")
public:
    enum Role {
        KeyRole = Qt::UserRole + 1,
        LabelRole,
        KindRole,
        RequiredRole,
        LinesRole,
        HintRole,
        MonospaceRole,
        LabelAboveRole,
        LookRole,
        TextRole,
        ErrorRole,
        EnabledRole,
        HelperRole,
        OptionsRole,
        OptionIndexRole,
        OptionTextRole,
        LoadingRole,
        FailedRole,
        DateTextRole,
        ClearableRole,
        ExtraRole,
        SectionRole,
        FailedTextRole,
        ShownRole,
        HalfRole,
    };

    explicit FormFieldsModel(RecordForm* form);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The row of field `key`, -1 when the form has none.
    int rowOf(const QString& key) const;
    // The value roles of field `key` (or of every field) changed.
    void refresh(const QString& key);
    void refreshAll();

private:
    RecordForm* m_form;
};

}  // namespace corvane
