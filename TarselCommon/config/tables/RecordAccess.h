#pragma once

// get_<field>() / set_<field>() of a settings record whose fields are public and named after
// their columns; callers use either form.
#define WQ_RECORD_ACCESSOR(Type, name)                                                             \
    Type get_##name() const { return name; }                                                       \
    void set_##name(const Type& value) { name = value; }

// get_<column>(out) and set_<column>(value) of a table class over a single-row table.
#define WQ_SINGLE_ROW_ACCESS(Type, column)                                                         \
    int get_##column(Type& out);                                                                   \
    int set_##column(const Type& value);
