/*
 * Builds the Tools > Spelling Language submenu and ties the main text box's spell checking to it.
 * buildSpelling makes the text box checker and one checkable choice per installed dictionary, all
 * in an exclusive group. A choice opens its dictionary through chooseSpellingLanguage, which hands
 * it to the entry list, if there is one, and to the text box; checkSpellingChoice then marks the
 * menu by the dictionary in use. applySpellingTexts names the menu and its choices and needs
 * buildSpelling to have run first.
 */
#include "window/MainWindow.h"

#include "check/DictionaryNames.h"

#include <QActionGroup>
#include <QMenu>

namespace tw {

// Tools > Spelling Language: None, then every installed dictionary; None until one is chosen.
void MainWindow::buildSpelling()
{
    // The first callback shows a failed result as an error and returns whether it succeeded; the
    // second runs handlers through guarded.
    textBoxSpelling_ = std::make_unique<TextBoxSpelling>(
        *ui_.Memo1,
        [this](const Result& result) {
            if (!result.ok())
                prompts_.showError(this, QString::fromStdString(result.reason()));
            return result.ok();
        },
        [this](const std::function<void()>& handler) { guarded(handler); });
    // Learned words change what the list's checks find, so an existing list checks again and its
    // underlining follows the text box's dictionary.
    textBoxSpelling_->setWordsLearned([this] {
        if (entryList_) {
            entryList_->checkAgain();
            underlineInList(textBoxSpelling_->spelling());
        }
    });

    spellingMenu_ = new QMenu(ui_.Tools1);
    spellingMenu_->setObjectName("SpellingLanguage");
    spellingMenu_->menuAction()->setObjectName("SpellingLanguage1");
    spellingChoices_ = new QActionGroup(spellingMenu_);
    QAction* none = spellingMenu_->addAction(QString());
    // applySpellingTexts finds this item by its name; its empty data stands for None.
    none->setObjectName("SpellingNone");
    const std::vector<std::string> installed = installedDictionaries(*environment_.fileSystem, environment_.dictionaryFolder);
    if (!installed.empty())
        spellingMenu_->addSeparator();
    for (const std::string& language : installed) {
        QAction* choice = spellingMenu_->addAction(QString());
        choice->setObjectName(QString::fromStdString("Spelling_" + language));
        // The dictionary name goes into the item's data, which the triggered handler passes on and
        // checkSpellingChoice compares.
        choice->setData(QString::fromStdString(language));
    }
    // Every item except the separator joins the exclusive group, so checking one unchecks the
    // rest.
    for (QAction* choice : spellingMenu_->actions()) {
        if (choice->isSeparator())
            continue;
        choice->setCheckable(true);
        spellingChoices_->addAction(choice);
        connect(choice, &QAction::triggered, this, [this, choice] {
            guarded([&] { chooseSpellingLanguage(choice->data().toString().toStdString()); });
        });
    }
    none->setChecked(true);
    ui_.Tools1->addSeparator();
    ui_.Tools1->addMenu(spellingMenu_);
}

// An empty name is None. A dictionary that cannot be opened is reported, and the choice before stays.
void MainWindow::chooseSpellingLanguage(const std::string& language)
{
    std::unique_ptr<Spelling> spelling;
    const Result opened =
        language.empty() ? Result::success()
                         : Spelling::open(*environment_.fileSystem,
                                          {environment_.dictionaryFolder, environment_.personalWordsFile}, language,
                                          spelling);
    if (opened.ok()) {
        storedTools_.SpellingLanguage = language;
        toolsUsed_ = true;
        // The list lets go of the dictionary before, and the text box when, it goes.
        if (entryList_) {
            entryList_->setChecks(spelling.get(), &dismissedFindings_);
            underlineInList(spelling.get());
        }
        textBoxSpelling_->setSpelling(std::move(spelling));
    } else {
        prompts_.showError(this, QString::fromStdString(opened.reason()));
    }
    // This runs on success and failure alike: a click has already checked the clicked item, so
    // after a failure it puts the check back on the dictionary still in use.
    checkSpellingChoice();
}

void MainWindow::checkSpellingChoice()
{
    const Spelling* spelling = textBoxSpelling_->spelling();
    const QString language = spelling ? QString::fromStdString(spelling->language()) : QString();
    for (QAction* choice : spellingChoices_->actions())
        if (choice->data().toString() == language)
            choice->setChecked(true);
}

void MainWindow::applySpellingTexts()
{
    spellingMenu_->setTitle(text(ToolText::SpellingLanguage));
    spellingMenu_->setToolTip(text(ToolText::SpellingLanguageHint));
    spellingMenu_->findChild<QAction*>("SpellingNone")->setText(text(ToolText::SpellingNone));
    // The languages by their names in the interface's language, English unless it is Japanese.
    const NameLanguage names = language_.LanguageNumber == 1 ? NameLanguage::Japanese : NameLanguage::English;
    for (QAction* choice : spellingChoices_->actions())
        if (const QString dictionary = choice->data().toString(); !dictionary.isEmpty())
            choice->setText(QString::fromStdString(dictionaryTitle(dictionary.toStdString(), names)));
    textBoxSpelling_->setTexts({text(ToolText::AddToDictionary), text(ToolText::NoSuggestions)});
}

} // namespace tw
