// quorvane-convert: the editors' readers, writers and page builders without a
// window. Each command is in its own file; this one picks it and says --help
// and --version.
#include "cli/command_line.h"
#include "core/lesson/lesson_file.h"

#include <QCoreApplication>

#include <cstdio>

using namespace qv;

namespace {

// --help: what usage() says, with the commands, options and exit statuses.
int help()
{
    // The help text is built as one QString so that %1 takes the recognised exercise extensions
    // and %2 the lesson extension. It is then turned into UTF-8 bytes, because fputs writes bytes
    // and the accented letters and the no-break spaces before each colon must reach the terminal
    // intact.
    const QByteArray text = QStringLiteral("Usage\u00a0:\n"
          "  quorvane-convert html [--settings FICHIER] [--style classic|modern] [--allow-script] [--pdf] ENTRÉE... [-o SORTIE | -d DOSSIER]\n"
          "  quorvane-convert export ENTRÉE\n"
          "  quorvane-convert import ENTRÉE.json SORTIE\n"
          "  quorvane-convert scorm [--settings FICHIER] [--title TITRE] ENTRÉE... -o PAQUET.zip\n"
          "  quorvane-convert scorm [--settings FICHIER] [--title TITRE] SÉANCE -o PAQUET.zip\n"
          "  quorvane-convert lesson [--settings FICHIER] [--pdf] SÉANCE [-o PAGE.html]\n"
          "  quorvane-convert --help | --version\n"
          "\n"
          "Commandes\u00a0:\n"
          "  html    convertit des exercices (%1, .json, ou les exercices\n"
          "          d'un dossier) en pages HTML, écrites à côté de chaque entrée\n"
          "  export  écrit l'exercice en JSON sur la sortie standard\n"
          "  import  écrit un enregistrement JSON dans un fichier d'exercice\n"
          "  scorm   écrit un paquet SCORM 1.2 pour une plateforme d'apprentissage, avec la\n"
          "          page moderne de chaque entrée\n"
          "          ou de chaque exercice d'une séance, dans son ordre\n"
          "  lesson  écrit la page d'une séance (%2)\u00a0: ses exercices dans une\n"
          "          seule page HTML, avec le bilan de l'élève\n"
          "\n"
          "Options de html\u00a0:\n"
          "  --settings FICHIER  réglages de déploiement (fichier INI)\n"
          "  --style STYLE       le style des pages\u00a0: modern (par défaut), la page pour\n"
          "                      téléphones, clavier et tout navigateur, ou classic, la page\n"
          "                      classique (format d'origine)\n"
          "  --allow-script      écrit aussi la page classique d'un exercice dont le texte\n"
          "                      exécuterait du script chez l'élève (sans cette option,\n"
          "                      elle est refusée)\n"
          "  --pdf               avec la page moderne\u00a0: la fiche et son corrigé en PDF à côté de\n"
          "                      chaque page (NOM.fiche.pdf, NOM.corrige.pdf), imprimés par\n"
          "                      Chromium (QUORVANE_CHROMIUM nomme un autre programme)\n"
          "  -o SORTIE           la page d'une seule entrée\n"
          "  -d DOSSIER          le dossier où écrire toutes les pages\n"
          "\n"
          "Options de scorm\u00a0:\n"
          "  --settings FICHIER  réglages de déploiement (fichier INI)\n"
          "  --title TITRE       le titre du paquet (et de son exercice s'il n'en a qu'un)\n"
          "  -o PAQUET.zip       le paquet à écrire\n"
          "\n"
          "Options de lesson\u00a0:\n"
          "  --settings FICHIER  réglages de déploiement (fichier INI)\n"
          "  -o PAGE.html        la page à écrire (par défaut, à côté de la séance, avec\n"
          "                      l'extension .html)\n"
          "  --pdf               les fiches de tous les exercices de la séance en un PDF et\n"
          "                      leurs corrigés en un autre, à côté de la page\n"
          "                      (NOM.fiche.pdf, NOM.corrige.pdf), imprimés par Chromium\n"
          "                      et réunis par pdfunite (QUORVANE_PDFUNITE nomme un autre\n"
          "                      programme)\n"
          "\n"
          "  --help              affiche cette aide\n"
          "  --version           affiche la version\n"
          "\n"
          "Statut de sortie\u00a0: 0 si tout a été écrit, 1 si un fichier n'a pu être lu, converti\n"
          "ou écrit, 2 si la ligne de commande est fausse.\n"
          "Voir aussi\u00a0: man quorvane-convert\n")
                                 .arg(extensionList(), LessonFileExtension.toString())
                                 .toUtf8();
    // The help goes to standard output rather than err(), so it can be piped or redirected like
    // any normal output.
    fputs(text.constData(), stdout);
    // The exit status depends on whether the flush succeeded, so an output that cannot be written
    // yields 1 instead of a silent 0.
    return fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

// Dispatches on the first argument and hands every later argument, untouched, to that command's
// run function. Whatever a command returns becomes the process's exit status.
int main(int argc, char **argv)
{
    // The QCoreApplication must exist before the arguments are read. app.arguments() starts with
    // the program name, which mid(1) drops.
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // With no arguments at all there is no command to pick, so only the usage message is shown.
    if (args.isEmpty())
        return cli::usage();
    // takeFirst removes the command word, so each run function sees only its own options and
    // inputs.
    const QString command = args.takeFirst();
    // --help and --version are recognised only in first place. "html --help" therefore reaches
    // runHtml as one of its arguments.
    if (command == u"--help")
        return help();
    if (command == u"--version") {
        // QUORVANE_VERSION is joined to the surrounding literals by adjacent-literal
        // concatenation, so it must be defined at build time as a quoted string.
        fputs("quorvane-convert " QUORVANE_VERSION "\n", stdout);
        return fflush(stdout) == 0 ? 0 : 1;
    }
    if (command == u"html")
        return cli::runHtml(args);
    if (command == u"export")
        return cli::runExport(args);
    if (command == u"import")
        return cli::runImport(args);
    if (command == u"scorm")
        return cli::runScorm(args);
    if (command == u"lesson")
        return cli::runLesson(args);
    // Any other first word, including an unknown option, ends with the usage message.
    return cli::usage();
}
