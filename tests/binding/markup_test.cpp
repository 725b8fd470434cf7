/*
 * Checks how object names that carry binding markup are taken apart: a leading path, then
 * attributes with a braced, quoted or bare value. Describe turns the parsed attributes into one
 * line, so that a table row can hold the whole expected result as text. Splitting an attribute
 * name into component and member is tested on its own.
 */
#include "binding/markup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kestrav::MarkupAttribute;

// Writes name, kind, value and the attribute's source text, with a bar between attributes; no
// attributes give an empty string. The source text is included because it can differ from the
// name: `@local` loses its @ in the name but keeps it in the text.
std::string Describe(const std::vector<MarkupAttribute>& attributes) {
  std::string out;
  for (const MarkupAttribute& a : attributes) {
    const char* kind = a.kind == MarkupAttribute::Kind::Expression ? "{}" : a.kind == MarkupAttribute::Kind::Bare ? "bare" : "\"\"";
    out += (out.empty() ? "" : " | ") + std::string(a.name) + " " + kind + " " + std::string(a.value) + " <" +
           std::string(a.text) + ">";
  }
  return out;
}

TEST(Markup, PathsAndAttributesOfTheTextBetweenTheBrackets) {
  struct Row {
    const char* inner;
    const char* path;  // "" for none
    const char* attributes;
  };
  const Row rows[] = {
      {"text={coin}", "", "text {} coin <text={coin}>"},
      {"Icon sprite={item.sprite}", "Icon", "sprite {} item.sprite <sprite={item.sprite}>"},
      {"click=OnBtnClose", "", "click bare OnBtnClose <click=OnBtnClose>"},
      {"@local=\"title\"", "", "local \"\" title <@local=\"title\">"},
      {"Panel/Title", "Panel/Title", ""},
      {"for={boostItems}", "", "for {} boostItems <for={boostItems}>"},
      {"Title text={\"Level \" + lastLevel} active={on}", "Title",
       "text {} \"Level \" + lastLevel <text={\"Level \" + lastLevel}> | active {} on <active={on}>"},
      {"Image.color={#ff0000}", "", "Image.color {} #ff0000 <Image.color={#ff0000}>"},
      // Attributes start the text or follow a blank; empty values are no values.
      {"text={a}active={b}", "", "text {} a <text={a}>"},
      {"text={}", "", ""},
      {"text=\"\"", "", ""},
      {"text={a", "", ""},
      {"9lives=x", "", ""},
      {"Row\ttext={a}", "Row", "text {} a <text={a}>"},
  };
  for (const Row& row : rows) {
    // The path comes back as a view, which stays valid here because `inner` is a string literal.
    std::optional<std::string_view> path = Kestrav::MarkupPath(row.inner);
    EXPECT_EQ(path ? std::string(*path) : "", row.path) << row.inner;
    EXPECT_EQ(Describe(Kestrav::MarkupAttributes(row.inner)), row.attributes) << row.inner;
  }
  // Unlike the table above, this check takes the name with its brackets, and the closing one is
  // required.
  EXPECT_TRUE(Kestrav::IsMarkupName("<text={coin}>"));
  EXPECT_FALSE(Kestrav::IsMarkupName("<text={coin}"));
}

// Parts after the second are dropped, so a.b.c gives a and b. With nothing after the dot, the part
// before it becomes the member and the component stays empty.
TEST(Markup, AttributeNamesSplitIntoComponentAndMember) {
  struct Row {
    const char* name;
    const char* component;
    const char* member;
  };
  const Row rows[] = {
      {"text", "", "text"},
      {"Image.color", "Image", "color"},
      {"GameObject.SetActive", "GameObject", "SetActive"},
      {"a.b.c", "a", "b"},
      {"ab.", "", "ab"},
  };
  for (const Row& row : rows) {
    Kestrav::AttributeName n = Kestrav::SplitAttributeName(row.name);
    EXPECT_EQ(n.component, row.component) << row.name;
    EXPECT_EQ(n.member, row.member) << row.name;
  }
}

}  // namespace
