// Worksheets for a course's learning platform, which then grades them itself: Moodle XML (a
// category a set, short-answer questions with every form of the answer check takes, multiple
// choice for a class, the steps as general feedback), Moodle's GIFT text, and an IMS QTI 2.1
// package's items.
#pragma once

#include <string>
#include <vector>

#include "json_writer.h"
#include "worksheet_html.h"

namespace mantika {

// The forms of the right answer a student may type that check takes as right: bytes spaced,
// joined and after 0x, and the bits; a decimal with either mark; a row with ";" and with
// blanks. Nothing for a class or an identity (a platform offers the classes, or yes and no, to
// choose from).
std::vector<std::string> AnswerForms(const Task& task, char32_t mark);

void WriteMoodleXml(LineSink& out, const std::vector<WorksheetOf>& sheets, int count,
                    Language language, char32_t mark);
void WriteGift(LineSink& out, const std::vector<WorksheetOf>& sheets, int count, Language language,
               char32_t mark);

// An IMS QTI 2.1 content package's files, to be zipped: imsmanifest.xml, and an item a task
// (items/ID.xml): a text entry mapped from every form check takes, or a choice of the classes.
struct PackageFile {
  std::string path;
  std::string text;
};
std::vector<PackageFile> QtiPackageFiles(const std::vector<WorksheetOf>& sheets, int count,
                                         Language language, char32_t mark);

}  // namespace mantika
