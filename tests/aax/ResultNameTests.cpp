/*
 * Checks the AAX result-name lookup and the exception types built on it. A table pairs result
 * codes with the exact text AAX::AsStringResult must return: a constant's name, "plug-in defined
 * error" for codes from -21000 to -20600, or "<unknown error code>" for anything else. The other
 * tests check that ResultError::FormatResult appends the signed code in parentheses, and that a
 * ResultError keeps its code and text when thrown. They also check that Any::CreateWhat adds its
 * "func:" and "line:" parts only when they are non-empty.
 */
#include "AAX_Exception.h"

#include <gtest/gtest.h>

namespace quindle::test::aax
{
namespace
{
    // One table row: the code passed in and the exact text expected back for it.
    struct NameCase
    {
        AAX_Result code;
        const char* name;
    };

    // Every named code, the gap at -20029, both ends of the plug-in range and the values just
    // outside the named and plug-in ranges.
    const NameCase kNameCases[] = {
        { 0, "AAX_SUCCESS" },
        { -20001, "AAX_ERROR_INVALID_PARAMETER_ID" },
        { -20002, "AAX_ERROR_INVALID_STRING_CONVERSION" },
        { -20003, "AAX_ERROR_INVALID_METER_INDEX" },
        { -20004, "AAX_ERROR_NULL_OBJECT" },
        { -20005, "AAX_ERROR_OLDER_VERSION" },
        { -20006, "AAX_ERROR_INVALID_CHUNK_INDEX" },
        { -20007, "AAX_ERROR_INVALID_CHUNK_ID" },
        { -20008, "AAX_ERROR_INCORRECT_CHUNK_SIZE" },
        { -20009, "AAX_ERROR_UNIMPLEMENTED" },
        { -20010, "AAX_ERROR_INVALID_PARAMETER_INDEX" },
        { -20011, "AAX_ERROR_NOT_INITIALIZED" },
        { -20012, "AAX_ERROR_ACF_ERROR" },
        { -20013, "AAX_ERROR_INVALID_METER_TYPE" },
        { -20014, "AAX_ERROR_CONTEXT_ALREADY_HAS_METERS" },
        { -20015, "AAX_ERROR_NULL_COMPONENT" },
        { -20016, "AAX_ERROR_PORT_ID_OUT_OF_RANGE" },
        { -20017, "AAX_ERROR_FIELD_TYPE_DOES_NOT_SUPPORT_DIRECT_ACCESS" },
        { -20018, "AAX_ERROR_DIRECT_ACCESS_OUT_OF_BOUNDS" },
        { -20019, "AAX_ERROR_FIFO_FULL" },
        { -20020, "AAX_ERROR_INITIALIZING_PACKET_STREAM_THREAD" },
        { -20021, "AAX_ERROR_POST_PACKET_FAILED" },
        { -20022, "AAX_RESULT_PACKET_STREAM_NOT_EMPTY" },
        { -20023, "AAX_RESULT_ADD_FIELD_UNSUPPORTED_FIELD_TYPE" },
        { -20024, "AAX_ERROR_MIXER_THREAD_FALLING_BEHIND" },
        { -20025, "AAX_ERROR_INVALID_FIELD_INDEX" },
        { -20026, "AAX_ERROR_MALFORMED_CHUNK" },
        { -20027, "AAX_ERROR_TOD_BEHIND" },
        { -20028, "AAX_RESULT_NEW_PACKET_POSTED" },
        { -20029, "<unknown error code>" },
        { -20030, "AAX_ERROR_PLUGIN_NULL_PARAMETER" },
        { -20031, "AAX_ERROR_NOTIFICATION_FAILED" },
        { -20032, "AAX_ERROR_INVALID_VIEW_SIZE" },
        { -20033, "AAX_ERROR_SIGNED_INT_OVERFLOW" },
        { -20034, "AAX_ERROR_NO_COMPONENTS" },
        { -20035, "AAX_ERROR_DUPLICATE_EFFECT_ID" },
        { -20036, "AAX_ERROR_DUPLICATE_TYPE_ID" },
        { -20037, "AAX_ERROR_EMPTY_EFFECT_NAME" },
        { -20038, "AAX_ERROR_UNKNOWN_PLUGIN" },
        { -20039, "AAX_ERROR_PROPERTY_UNDEFINED" },
        { -20040, "AAX_ERROR_INVALID_PATH" },
        { -20041, "AAX_ERROR_UNKNOWN_ID" },
        { -20042, "AAX_ERROR_UNKNOWN_EXCEPTION" },
        { -20043, "AAX_ERROR_INVALID_ARGUMENT" },
        { -20044, "AAX_ERROR_NULL_ARGUMENT" },
        { -20045, "AAX_ERROR_INVALID_INTERNAL_DATA" },
        { -20046, "AAX_ERROR_ARGUMENT_BUFFER_OVERFLOW" },
        { -20600, "plug-in defined error" },
        { -20800, "plug-in defined error" },
        { -21000, "plug-in defined error" },
        { -20000, "<unknown error code>" },
        { -20047, "<unknown error code>" },
        { -20051, "<unknown error code>" },
        { -20599, "<unknown error code>" },
        { -21001, "<unknown error code>" },
        { 1, "<unknown error code>" },
        { 20700, "<unknown error code>" },
        { static_cast<AAX_Result> (0x8000FFFFu), "<unknown error code>" },
    };
}

TEST (ResultNames, EveryCodeReadsAsItsNameOrItsRange)
{
    for (const auto& c : kNameCases)
    {
        // The trace prints the code with any failure, so a wrong row is found without counting
        // through the table.
        SCOPED_TRACE (c.code);
        EXPECT_EQ (AAX::AsStringResult (c.code), c.name);
    }
}

TEST (ResultNames, FormattedResultIsNameThenSignedCodeInParentheses)
{
    EXPECT_EQ (AAX::Exception::ResultError::FormatResult (-20004), "AAX_ERROR_NULL_OBJECT (-20004)");
    // -20700 is in no table row but lies between -21000 and -20600, the plug-in range the table's
    // ends mark, so the lookup must test an interval rather than match listed values.
    EXPECT_EQ (AAX::Exception::ResultError::FormatResult (-20700), "plug-in defined error (-20700)");
    // A positive code gets the unknown text and its number is printed as given, with no sign
    // added: "(7)".
    EXPECT_EQ (AAX::Exception::ResultError::FormatResult (7), "<unknown error code> (7)");
}

TEST (Exceptions, ResultErrorCarriesItsCodeAndFormattedWhat)
{
    const AAX::Exception::ResultError error (-20009);

    // The code given to the constructor comes back unchanged.
    EXPECT_EQ (error.Result(), -20009);
    EXPECT_EQ (error.What(), "AAX_ERROR_UNIMPLEMENTED (-20009)");
    EXPECT_EQ (error.Desc(), error.What()) << "with no function and no line the what text is the description";

    // Thrown by value and caught as the base, the text survives the copy.
    try
    {
        throw error;
    }
    catch (const AAX::Exception::Any& caught)
    {
        // What() is reached here through the base type Any on the thrown copy, so the formatted
        // text must be held in the base part.
        EXPECT_EQ (caught.What(), "AAX_ERROR_UNIMPLEMENTED (-20009)");
    }
}

TEST (Exceptions, WhatTextAddsFunctionAndLineOnlyWhenPresent)
{
    struct Case
    {
        const char* function;
        const char* line;
        const char* what;
    };

    // The four rows cover every mix of empty and non-empty function and line. When both are
    // present, "func:" comes before "line:", and each part is joined by one space.
    const Case cases[] = {
        { "", "", "oops" },
        { "Load", "", "oops func:Load" },
        { "", "12", "oops line:12" },
        { "Load", "12", "oops func:Load line:12" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (AAX::Exception::Any::CreateWhat ("oops", c.function, c.line), c.what);
    }

    // A plain Any built from text alone gives that text back with no suffix.
    EXPECT_EQ (AAX::Exception::Any ("plain").What(), "plain");
}
} // namespace quindle::test::aax
