/*
 * Presents a RecordForm's fields as flat rows and keeps no copy of them: data() asks the form for
 * the description, value, error and options on each read. A row number is a position in the
 * description's field list, and no insert, remove or reset is signalled here, so that list has to
 * stay as it is while a view is attached. The form's valueChanged signal reaches refresh() and its
 * openedChanged signal reaches refreshAll(); both announce kValueRoles and nothing else.
 */
#include "form_fields_model.h"

#include "record_form.h"
#include "state/option_list_model.h"
#include "support/timestamp.h"

namespace corvane {

namespace {

// The texts are what a delegate compares against, so renaming one has to be done there too. A look
// without a case gives an empty string.
QString lookName(PickerLook look)
{
    switch (look) {
    case PickerLook::Plain: return QStringLiteral("plain");
    case PickerLook::Spinner: return QStringLiteral("spinner");
    case PickerLook::Bar: return QStringLiteral("bar");
    }
    return {};
}

// Roles whose result can change after the rows are built. A role that data() computes from the
// form's changing state has to be listed, or delegates keep showing the old result. EnabledRole
// and HelperRole are here because they depend on isNew(), which can differ from one opening to the
// next.
const QList<int> kValueRoles = {FormFieldsModel::TextRole,        FormFieldsModel::ErrorRole,
                                FormFieldsModel::EnabledRole,     FormFieldsModel::HelperRole,
                                FormFieldsModel::OptionIndexRole, FormFieldsModel::OptionTextRole,
                                FormFieldsModel::LoadingRole,     FormFieldsModel::FailedRole,
                                FormFieldsModel::DateTextRole,    FormFieldsModel::ShownRole};

}  // namespace

// The form is also the QObject parent, so it owns this model and m_form needs no null check.
FormFieldsModel::FormFieldsModel(RecordForm* form)
    : QAbstractListModel(form)
    , m_form(form)
{
}

int FormFieldsModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is itself a field row, and field rows have no children.
    return parent.isValid() ? 0 : int(m_form->description().fields.size());
}

QVariant FormFieldsModel::data(const QModelIndex& index, int role) const
{
    // Rejects an index of another model or past the last row, so fields.at() below stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const FieldDescription& f = m_form->description().fields.at(index.row());
    // Such a field can be filled in while the record is new and is locked, with its helper text,
    // once an existing record is open.
    const bool fixed = f.fixedOnEdit && !m_form->isNew();
    switch (role) {
    case KeyRole: return f.key;
    case LabelRole: return f.label;
    case KindRole: return kindName(f.kind);
    case RequiredRole: return f.required;
    case LinesRole: return f.lines;
    case HintRole: return f.hint;
    case MonospaceRole: return f.monospace;
    case LabelAboveRole: return f.labelAbove;
    case LookRole: return lookName(f.look);
    case TextRole: return m_form->text(f.key);
    case ErrorRole: return m_form->error(f.key);
    case EnabledRole: return !fixed;
    case HelperRole: return fixed ? f.fixedHelper : QString();
    case ClearableRole: return f.clearable;
    case ExtraRole: return f.extra;
    case SectionRole: return f.section;
    case ShownRole: return !m_form->isHidden(f.key);
    case HalfRole: return f.half;
    case FailedTextRole:
        switch (f.kind) {
        case FieldKind::Tenant: return QStringLiteral("Failed to load tenants");
        case FieldKind::User: return QStringLiteral("Failed to load users");
        case FieldKind::Asset: return QStringLiteral("Failed to load assets");
        default: return QString();
        }
    case OptionsRole:
        if (auto* options = m_form->options(f.key))
            return QVariant::fromValue<QObject*>(options);
        if (auto* choices = m_form->choices(f.key))
            return QVariant::fromValue<QObject*>(choices);
        // A typed null pointer reaches QML as null, where an empty QVariant would be undefined.
        return QVariant::fromValue<QObject*>(nullptr);
    case OptionIndexRole:
        if (auto* options = m_form->options(f.key))
            return options->indexOf(m_form->id(f.key));
        if (auto* choices = m_form->choices(f.key)) {
            const int row = choices->indexOf(m_form->text(f.key));
            // With indexOf() at -1 the result is 0 if the field shows its first entry for unlisted
            // values, otherwise -1, meaning nothing is selected.
            return row < 0 && f.unlistedShowsFirst ? 0 : row;
        }
        return -1;
    case OptionTextRole:
        if (auto* options = m_form->options(f.key)) {
            // A value the list does not have shows as the leading entry; it is still what is sent.
            const int row = options->indexOf(m_form->id(f.key));
            return options->labelAt(std::max(0, row));
        }
        if (auto* choices = m_form->choices(f.key)) {
            // The same rule as in OptionIndexRole, so the text shown and the selected row agree.
            if (f.unlistedShowsFirst && choices->indexOf(m_form->text(f.key)) < 0)
                return choices->data(choices->index(0), ChoiceListModel::LabelRole).toString();
            return choices->labelOf(m_form->text(f.key));
        }
        return QString();
    case LoadingRole:
        if (auto* options = m_form->options(f.key))
            return options->loading();
        return false;
    case FailedRole:
        if (auto* options = m_form->options(f.key))
            return options->failed() && !options->loading();
        // While a failed list loads again it counts as loading, so the two roles are not true
        // together.
        return false;
    case DateTextRole: {
        const QVariant v = m_form->value(f.key);
        // The exact type is checked because an empty date is stored as an invalid QVariant; it
        // reads as an empty text.
        return v.metaType() == QMetaType::fromType<Timestamp>() ? v.value<Timestamp>().dayMonthYear(f.paddedDate) : QString();
    }
    }
    return {};
}

QHash<int, QByteArray> FormFieldsModel::roleNames() const
{
    // Delegates bind to these names, not to the enum's: EnabledRole, for one, is read as
    // "editable".
    return {{KeyRole, "key"},
            {LabelRole, "label"},
            {KindRole, "kind"},
            {RequiredRole, "required"},
            {LinesRole, "lines"},
            {HintRole, "hint"},
            {MonospaceRole, "monospace"},
            {LabelAboveRole, "labelAbove"},
            {LookRole, "look"},
            {TextRole, "text"},
            {ErrorRole, "error"},
            {EnabledRole, "editable"},
            {HelperRole, "helper"},
            {OptionsRole, "options"},
            {OptionIndexRole, "optionIndex"},
            {OptionTextRole, "optionText"},
            {LoadingRole, "loading"},
            {FailedRole, "failed"},
            {DateTextRole, "dateText"},
            {ClearableRole, "clearable"},
            {ExtraRole, "extra"},
            {SectionRole, "section"},
            {FailedTextRole, "failedText"},
            {ShownRole, "shown"},
            {HalfRole, "half"}};
}

int FormFieldsModel::rowOf(const QString& key) const
{
    const auto& fields = m_form->description().fields;
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).key == key)
            return i;
    return -1;
}

void FormFieldsModel::refresh(const QString& key)
{
    const int row = rowOf(key);
    // setHidden() and setError() signal without looking the key up, so a key that has no row can
    // arrive here.
    if (row < 0)
        return;
    const QModelIndex at = index(row);
    emit dataChanged(at, at, kValueRoles);
}

void FormFieldsModel::refreshAll()
{
    // Without rows both indexes would be invalid, and dataChanged needs a valid range.
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), kValueRoles);
}

}  // namespace corvane
