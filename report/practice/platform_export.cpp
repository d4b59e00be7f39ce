/*
 * Writes worksheets as quizzes for learning platforms in three formats: Moodle XML, GIFT and a QTI
 * 2.1 package. Each writer makes the tasks of every sheet anew from its set and the count, then
 * branches on Choice: ChoiceOptions supplies the options with the right one marked, AnswerForms
 * the spellings accepted for a typed answer. The first two writers send lines to a sink, while the
 * package is returned as files in memory. Each format has its own escaping, so a text must pass
 * through the helper that belongs to its format.
 */
#include "platform_export.h"

#include <algorithm>

#include "class_words.h"
#include "exercise_lines.h"
#include "hex_codec.h"
#include "real_fields.h"

namespace mantika {

namespace {

void Line(LineSink& out, const std::string& text) {
  out.Append(text);
  out.EndLine();
}

// The text with one mark put for the other.
std::string Remarked(std::string text, char from, char to) {
  std::replace(text.begin(), text.end(), from, to);
  return text;
}

// The choices a question offers, the right one among them: a class's, in their order ("NaN" for
// a format of one NaN class); yes and no for an identity, whose platform grades the verdict
// alone (the values that break it are in the steps).
std::vector<std::pair<std::string, bool>> ChoiceOptions(const Task& task, Language l) {
  const RealKind kind = task.id.set.type;
  std::vector<std::pair<std::string, bool>> options;
  if (task.asks == Asks::Always) {
    // The verdict is read from the example: none stored means the identity holds, so just one of
    // the two options is right.
    const bool holds = task.example.empty();
    return {{Say(l, {"yes", "да"}), holds}, {Say(l, {"no", "нет"}), !holds}};
  }
  for (const RealClass c : ClassesOf(kind)) {
    const std::string word =
        HasOneNanClass(kind) && c == RealClass::QuietNaN ? "NaN" : ClassWords(c, l);
    // An option is right only if it equals the task's class, so that class has to be among those
    // listed for the format.
    options.push_back({word, c == task.valueClass});
  }
  return options;
}

// Whether a task is a choice among options, not a text typed.
bool Choice(const Task& task) { return task.asks == Asks::Class || task.asks == Asks::Always; }

// A question's name and category: the task's id, with the student a variant is for.
std::string SetName(const WorksheetOf& sheet) {
  return TaskSetText(sheet.set) + (sheet.student ? " " + *sheet.student : "");
}

// Text inside an XML element.
std::string XmlText(std::string_view text) { return HtmlText(text); }

// GIFT's own characters escaped, and a line end as a blank (a blank line ends a question).
std::string GiftText(std::string_view text) {
  std::string gift;
  for (const char c : text) {
    // The backslash is in the list too; left bare, it would escape the character after it. "x = 1"
    // becomes "x \= 1".
    if (c == '~' || c == '=' || c == '#' || c == '{' || c == '}' || c == ':' || c == '\\') {
      gift += '\\';
    }
    gift += c == '\n' ? ' ' : c;
  }
  return gift;
}

// A short answer's text for Moodle, whose "*" matches anything unless escaped.
std::string ShortAnswerText(const std::string& form) {
  std::string text;
  for (const char c : form) {
    if (c == '*') text += '\\';
    text += c;
  }
  return text;
}

}  // namespace

// The task's own spelling comes first, and the QTI writer relies on that for its correct response.
// The list is empty for a choice, so callers test Choice before they use it.
std::vector<std::string> AnswerForms(const Task& task, char32_t mark) {
  std::vector<std::string> forms;
  // Drops repeats and keeps the first: a whole number has no mark to change, so both its versions
  // are the same text.
  const auto add = [&](const std::string& form) {
    if (std::find(forms.begin(), forms.end(), form) == forms.end()) forms.push_back(form);
  };
  switch (task.asks) {
    case Asks::Class:
    case Asks::Always:
      return forms;
    case Asks::Bytes:
    case Asks::Next:
    case Asks::Previous: {
      const RealKind kind = task.id.set.type;
      const std::string spaced = ImageToHexAscii(kind, task.image);
      std::string joined = spaced;
      joined.erase(std::remove(joined.begin(), joined.end(), ' '), joined.end());
      add(spaced);
      add(joined);
      add("0x" + joined);
      std::string bits;
      for (int n = BitCount(kind) - 1; n >= 0; --n) {
        // Bit n lies in byte n / 8 of the image, least significant byte first. For the 16-bit
        // pattern 3C00, n = 15 reads the top bit of byte 1, and the text is 0011110000000000 with
        // its leading zeros kept.
        bits += (task.image[static_cast<std::size_t>(n / 8)] >> (n % 8)) & 1 ? '1' : '0';
      }
      add(bits);
      return forms;
    }
    default: {
      // A decimal (a row's cells too) with either mark, the task's first; a row with ";"
      // and, where no cell holds a blank, with blanks.
      const std::string key = AnswerText(task, U'.');
      std::vector<std::string> texts = {key};
      if (task.asks == Asks::Row) {
        std::string blanks = key;
        // Each pass removes one ";", so the loop ends.
        for (std::size_t at; (at = blanks.find("; ")) != std::string::npos;)
          blanks.replace(at, 2, " ");
        // Three blanks mean four cells with none inside them. More would make it unclear where a
        // cell ends, and that form is left out.
        if (std::count(blanks.begin(), blanks.end(), ' ') == 3) texts.push_back(blanks);
      }
      for (const std::string& text : texts) {
        const std::string comma = Remarked(text, '.', ',');
        // With "," as the mark, 0.5 gives "0,5" and then "0.5"; both are accepted.
        add(mark == U',' ? comma : text);
        add(mark == U',' ? text : comma);
      }
      return forms;
    }
  }
}

void WriteMoodleXml(LineSink& out, const std::vector<WorksheetOf>& sheets, int count, Language l,
                    char32_t mark) {
  Line(out, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  Line(out, "<quiz>");
  for (const WorksheetOf& sheet : sheets) {
    // Moodle puts the questions that follow into this category until the next such entry, so it
    // must come before the sheet's tasks.
    Line(out, "<question type=\"category\"><category><text>$course$/top/Mantika/" +
                  XmlText(SetName(sheet)) + "</text></category></question>");
    for (const Task& task : MakeTasks(sheet.set, count)) {
      const bool choice = Choice(task);
      Line(out,
           std::string("<question type=\"") + (choice ? "multichoice" : "shortanswer") + "\">");
      Line(out, "<name><text>" + XmlText(TaskIdText(task.id)) + "</text></name>");
      // The question's markup is escaped as text: Moodle reads the XML first and gets the HTML
      // back from it.
      Line(out, "<questiontext format=\"html\"><text>" + XmlText(QuestionHtml(task, l, mark)) +
                    "</text></questiontext>");
      Line(out, "<generalfeedback format=\"html\"><text>" + XmlText(StepsHtml(task, l, mark)) +
                    "</text></generalfeedback>");
      Line(out, "<defaultgrade>1</defaultgrade><penalty>0.3333333</penalty><hidden>0</hidden>");
      if (choice) {
        Line(out,
             "<single>true</single><shuffleanswers>true</shuffleanswers>"
             "<answernumbering>abc</answernumbering>");
        for (const auto& [word, right] : ChoiceOptions(task, l)) {
          Line(out, std::string("<answer fraction=\"") + (right ? "100" : "0") +
                        "\" format=\"html\"><text>" + XmlText(word) +
                        "</text><feedback format=\"html\"><text></text></feedback></answer>");
        }
      } else {
        // Letters in either case.
        Line(out, "<usecase>0</usecase>");
        // Each spelling is a full answer of its own, worth 100 percent.
        for (const std::string& form : AnswerForms(task, mark)) {
          Line(out, "<answer fraction=\"100\" format=\"moodle_auto_format\"><text>" +
                        XmlText(ShortAnswerText(form)) +
                        "</text><feedback format=\"html\"><text></text></feedback></answer>");
        }
      }
      Line(out, "</question>");
    }
  }
  Line(out, "</quiz>");
}

void WriteGift(LineSink& out, const std::vector<WorksheetOf>& sheets, int count, Language l,
               char32_t mark) {
  for (const WorksheetOf& sheet : sheets) {
    // The category line is read to its end as it stands: nothing escaped in it.
    Line(out, "$CATEGORY: Mantika/" + SetName(sheet));
    // GIFT entries are parted by blank lines.
    out.EndLine();
    for (const Task& task : MakeTasks(sheet.set, count)) {
      std::string answers;
      if (Choice(task)) {
        for (const auto& [word, right] : ChoiceOptions(task, l)) {
          // The signs are added outside GiftText so that they stay unescaped: " =yes ~no" marks
          // yes as right. A typed answer has "=" entries only, which GIFT takes for a short
          // answer.
          answers += (right ? " =" : " ~") + GiftText(word);
        }
      } else {
        for (const std::string& form : AnswerForms(task, mark)) answers += " =" + GiftText(form);
      }
      // The text after "####" is the general feedback and must be the last thing inside the
      // braces.
      Line(out, "::" + GiftText(TaskIdText(task.id)) + "::[html]" +
                    GiftText(QuestionHtml(task, l, mark)) + " {" + answers + " ####" +
                    GiftText(StepsHtml(task, l, mark)) + "}");
      out.EndLine();
    }
  }
}

// Needs at least one sheet, because the manifest takes its identifier from the first.
std::vector<PackageFile> QtiPackageFiles(const std::vector<WorksheetOf>& sheets, int count,
                                         Language l, char32_t mark) {
  // The first place is kept for the manifest, which can be written only when all the items are
  // known.
  std::vector<PackageFile> files(1);
  std::string resources;
  for (const WorksheetOf& sheet : sheets) {
    for (const Task& task : MakeTasks(sheet.set, count)) {
      // This id names the item, its file and its resource in the manifest, so it has to differ
      // between all tasks of all sheets.
      const std::string id = TaskIdText(task.id);
      const bool choice = Choice(task);
      std::string item =
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<assessmentItem xmlns=\"http://www.imsglobal.org/xsd/imsqti_v2p1\" identifier=\"" +
          id + "\" title=\"" + XmlText(id + (sheet.student ? " " + *sheet.student : "")) +
          "\" adaptive=\"false\" timeDependent=\"false\">\n";
      std::string interaction;
      if (choice) {
        item +=
            "<responseDeclaration identifier=\"RESPONSE\" cardinality=\"single\" "
            "baseType=\"identifier\"><correctResponse>";
        // The body is collected apart because the response declaration, with the right choice's
        // id, has to come before it in the item.
        interaction =
            "<choiceInteraction responseIdentifier=\"RESPONSE\" shuffle=\"false\" "
            "maxChoices=\"1\">";
        int n = 0;
        for (const auto& [word, right] : ChoiceOptions(task, l)) {
          const std::string choiceId = "C" + std::to_string(++n);
          if (right) item += "<value>" + choiceId + "</value>";
          interaction +=
              "<simpleChoice identifier=\"" + choiceId + "\">" + XmlText(word) + "</simpleChoice>";
        }
        item += "</correctResponse></responseDeclaration>\n";
        interaction += "</choiceInteraction>";
      } else {
        const std::vector<std::string> forms = AnswerForms(task, mark);
        item +=
            "<responseDeclaration identifier=\"RESPONSE\" cardinality=\"single\" "
            "baseType=\"string\"><correctResponse><value>" +
            XmlText(forms.front()) + "</value></correctResponse><mapping defaultValue=\"0\">";
        // Each form scores 1 and anything else the default 0. Case is ignored, so hex digits may
        // be typed either way.
        for (const std::string& form : forms) {
          item += "<mapEntry mapKey=\"" + XmlText(form) +
                  "\" mappedValue=\"1\" caseSensitive=\"false\"/>";
        }
        item += "</mapping></responseDeclaration>\n";
        // The field is at least 8 characters wide: "0.5" gives 8, "3F 80 00 00" gives 11.
        interaction = "<p><textEntryInteraction responseIdentifier=\"RESPONSE\" expectedLength=\"" +
                      std::to_string(std::max<std::size_t>(forms.front().size(), 8)) + "\"/></p>";
      }
      // Here the question's HTML goes in unescaped, as part of the document, so it must be
      // well-formed XML. A choice is scored against the correct response, a typed answer through
      // the mapping, which is what lets the other spellings count.
      item +=
          "<outcomeDeclaration identifier=\"SCORE\" cardinality=\"single\" "
          "baseType=\"float\"><defaultValue><value>0</value></defaultValue>"
          "</outcomeDeclaration>\n<itemBody><div>" +
          QuestionHtml(task, l, mark) + "</div>" + interaction + "</itemBody>\n" +
          "<responseProcessing template=\"http://www.imsglobal.org/question/qti_v2p1/"
          "rptemplates/" +
          (choice ? "match_correct" : "map_response") + "\"/>\n</assessmentItem>\n";
      const std::string path = "items/" + id + ".xml";
      files.push_back({path, item});
      resources += "<resource identifier=\"R-" + id + "\" type=\"imsqti_item_xmlv2p1\" href=\"" +
                   path + "\"><file href=\"" + path + "\"/></resource>\n";
    }
  }
  files[0] = {"imsmanifest.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<manifest xmlns=\"http://www.imsglobal.org/xsd/imscp_v1p1\" identifier=\"M-" +
                  TaskSetText(sheets.front().set) +
                  "\">\n<metadata><schema>QTIv2.1 Package</schema>"
                  "<schemaversion>1.0.0</schemaversion></metadata>\n<organizations/>\n"
                  "<resources>\n" +
                  resources + "</resources>\n</manifest>\n"};
  return files;
}

}  // namespace mantika
