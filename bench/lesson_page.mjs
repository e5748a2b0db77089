// A lesson of 10 exercises of 10 items (texts with gaps and multiple choices
// in turn) beside the page of its first exercise alone, in one run: the size
// of each file, and the time in Chromium from the start of loading until the
// student's first answer is in the first exercise (the lesson: "Commencer",
// then the first gap takes "lo/gou" as λόγου), median of several loads, each
// in a new browser context, the two pages in turn; then the ratios.
//
//   node bench/lesson_page.mjs [--runs N]     (QUORVANE_CONVERT: the converter to use)
import { convertBinary, launchChromium } from '../tests/browser/support/browsers.mjs';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const runsAt = process.argv.indexOf('--runs');
const runs = runsAt > 0 ? Number(process.argv[runsAt + 1]) : 15;

const nouns = [['λόγος', 'λόγου'], ['δῶρον', 'δώρου'], ['χώρα', 'χώρας'], ['ἵππος', 'ἵππου'], ['θάλασσα', 'θαλάσσης']];

// A text of ten gaps, each with two answers, a hint and an explanation.
function gaps(n) {
  const text = [`Exercice ${n + 1}.\n`];
  for (let k = 0; k < 10; k++) {
    const [noun, genitive] = nouns[(n + k) % nouns.length];
    text.push(`${k + 1}. ${noun}, génitif : `);
    text.push({ answers: [genitive, genitive.normalize('NFD').replace(/\p{M}/gu, '')], hint: 'génitif',
      explanation: `Génitif singulier de ${noun}.` });
    text.push('\n');
  }
  return { type: 'gaps', title: `Les génitifs ${n + 1}`, instructions: 'Écrivez le génitif singulier.',
    options: { retry: true, solution: true }, text };
}

// Ten questions of four choices.
function choice(n) {
  const questions = [];
  for (let k = 0; k < 10; k++) {
    const [noun, genitive] = nouns[(n + k) % nouns.length];
    questions.push({ question: `${k + 1}. Génitif singulier de ${noun} ?`, exactAnswer: genitive,
      choices: [noun, genitive, `${noun}ν`, `${genitive}ς`], explanation: 'Deuxième déclinaison.' });
  }
  return { type: 'choice', title: `Reconnaître le génitif ${n + 1}`, instructions: 'Choisissez la bonne forme.',
    options: { shuffle: true, retry: true, solution: true, passMark: 70 }, questions };
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const dir = mkdtempSync(join(tmpdir(), 'quorvane-bench-lesson-'));
const names = [];
for (let n = 0; n < 10; n++) {
  const name = `exercice-${n + 1}.quorvane`;
  const exercise = n % 2 === 0 ? gaps(n) : choice(n);
  writeFileSync(join(dir, name), JSON.stringify({ format: 'quorvane-exercise', version: 1, ...exercise }));
  names.push(name);
}
writeFileSync(join(dir, 'seance.quorvane-lesson'), JSON.stringify({
  format: 'quorvane-lesson', version: 1, title: 'Révisions du génitif', introduction: 'Dix exercices.', exercises: names,
}));
const paths = { exercise: join(dir, 'exercice-1.html'), lesson: join(dir, 'seance.html') };
execFileSync(convertBinary, ['html', join(dir, names[0]), '-o', paths.exercise], { stdio: 'pipe' });
execFileSync(convertBinary, ['lesson', join(dir, 'seance.quorvane-lesson'), '-o', paths.lesson], { stdio: 'pipe' });

const kinds = ['exercise', 'lesson'];
const results = {};
for (const kind of kinds)
  results[kind] = { bytes: statSync(paths[kind]).size, times: [] };

// The loads of the two pages alternate, so that a change in the machine's
// load during the run weighs on both alike.
const browser = await launchChromium();
try {
  for (let run = 0; run < runs; run++) {
    for (const kind of kinds) {
      const context = await browser.newContext();
      const page = await context.newPage();
      const start = Date.now();
      await page.goto(pathToFileURL(paths[kind]).href, { waitUntil: 'domcontentloaded' });
      let frame = page;
      if (kind === 'lesson') {
        await page.getByRole('button', { name: 'Commencer', exact: true }).click();
        frame = page.frameLocator('#frames iframe:not([hidden])');
      }
      const box = frame.locator('#gap-input-1');
      await box.pressSequentially('lo/gou');
      const value = await box.inputValue();
      results[kind].times.push(Date.now() - start);
      if (value !== 'λόγου')
        throw new Error(`the first gap of the ${kind} holds ${value}`);
      await context.close();
    }
  }
} finally {
  await browser.close();
}
for (const kind of kinds) {
  results[kind].ms = median(results[kind].times);
  console.log(`${kind.padEnd(8)}: ${(results[kind].bytes / 1024).toFixed(1)} KiB, first answer in ${results[kind].ms} ms`);
}
console.log(`lesson of 10 against its first exercise: size × ${(results.lesson.bytes / results.exercise.bytes).toFixed(1)}, `
  + `time to the first answer × ${(results.lesson.ms / results.exercise.ms).toFixed(2)}`);
