#pragma once
// The kinds and states shared by fields, parameters and datasets.
#include <string>

// The kind of value a field or a parameter holds.
enum TFieldType { ftUnknown, ftString, ftInteger, ftFloat, ftDateTime, ftBoolean };

// The direction of a stored-routine or statement parameter.
enum TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };

// What a dataset is doing: closed, browsing, editing the current record or inserting one.
enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

// The cached-update mark of a record.
enum TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };

// The kind of change an update object is asked to write.
enum TUpdateKind { ukModify, ukInsert, ukDelete };

// How a data-aware control aligns a field's text.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// The notifications a dataset sends to the links of its data sources.
enum class DataEvent {
    ActiveChanged,
    DataSetChanged,
    DataSetScrolled,
    RecordChanged,
    EditingChanged,
    UpdateData,
    CheckBrowseMode
};

// The platform's name of a field type as error messages show it ("String", "Float", ...).
std::string FieldTypeName(TFieldType type);

// Whether opening may make a new, empty database: only a host's own set-up does; a path that names
// no database is otherwise an error, not a new file.
enum class DbOpenMode { Existing, CreateIfMissing };
