/*
 * Checks the XML reader's contract: lookup order, text and attribute access, element lifetime and
 * error messages. Each test parses its own input, so none depends on another.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/xml/Xml.h"

using namespace engine::xml;

namespace {

TEST(Xml, FindsElementsInDocumentOrderAndReadsChildrenAttributesAndText) {
    auto doc = XmlDocument::Parse(R"(<?xml version="1.0"?>
<Root>
  <Group><Item Id="1">one</Item><Item>two<![CDATA[ & more]]></Item><Other/></Group>
  <Item Id="3"/>
</Root>)");
    EXPECT_EQ(doc.Root().Name(), "Root");
    auto items = doc.Descendants("Item");
    // Stops the test on a wrong count, because the indexing below would run past the end.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].Attribute("Id"), "1");
    EXPECT_EQ(items[0].Text(), "one");
    EXPECT_EQ(items[1].Attribute("Id"), std::nullopt);
    // Plain text and CDATA join into one string, and the ampersand inside CDATA is taken
    // literally.
    EXPECT_EQ(items[1].Text(), "two & more");
    EXPECT_EQ(items[2].Attribute("Id"), "3");

    XmlElement group = doc.Root().Child("Group");
    EXPECT_EQ(group.Child("Item").Text(), "one");  // the first of that name
    // Direct children only: the Item with Id 3 sits under Root, so this gives 2 where Descendants
    // gave 3.
    EXPECT_EQ(group.Children("Item").size(), 2u);
    EXPECT_EQ(group.Children().size(), 3u);
    // A missing child is empty and answers emptily, so chains need no checks.
    XmlElement missing = group.Child("Nothing").Child("Deeper");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.Text(), "");
    EXPECT_EQ(missing.Attribute("Id"), std::nullopt);
    EXPECT_TRUE(missing.Children().empty());
}

TEST(Xml, ElementsKeepTheirDocumentAlive) {
    XmlElement item;
    {
        auto doc = XmlDocument::Parse("<a><b>kept</b></a>");
        item = doc.Root().Child("b");
    }
    // The document handle is already gone here, so the element alone must keep the parsed data
    // usable.
    EXPECT_EQ(item.Text(), "kept");
}

TEST(Xml, ErrorsNameTheSourceAndWhere) {
    try {
        XmlDocument::Parse("<a>\n  <b></a>", "broken.xml");
        FAIL() << "no error";
    } catch (const XmlParseError& e) {
        EXPECT_NE(std::string(e.what()).find("broken.xml: "), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
    }
    // Empty input is an error, not an empty document.
    EXPECT_THROW(XmlDocument::Parse("", "empty.xml"), XmlParseError);
    try {
        XmlDocument::LoadFile("/nonexistent/SoundbanksInfo.xml");
        FAIL() << "no error";
    } catch (const XmlParseError& e) {
        EXPECT_EQ(std::string(e.what()), "/nonexistent/SoundbanksInfo.xml: file not found");
    }
}

}  // namespace
