// The multiple-choice page in Chromium: picking a choice, "Valider", the
// points of each question and the running result.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launchBrowser, buildPage, openPage } from './harness.mjs';

const blank = { question: '', exactAnswer: '', choice1: '', choice2: '', choice3: '' };

const record = {
  type: 'choice',
  questions: [
    { question: 'Génitif de <i>logos</i> ?', exactAnswer: 'logou', choice1: 'logos', choice2: 'logou', choice3: 'logôi' },
    { question: 'Traduisez anthropos', exactAnswer: 'homme', choice1: 'femme', choice2: 'enfant', choice3: 'homme' },
    { question: 'Traduisez ho anêr', exactAnswer: "l'homme", choice1: "l'homme", choice2: "l'enfant", choice3: 'la femme' },
    { question: 'Que veut dire ἀνήρ ?', exactAnswer: 'ἀνήρ', choice1: 'ἄνθρωπος', choice2: 'ἀνήρ', choice3: 'γυνή' },
    { question: 'Citation', exactAnswer: 'il dit "oui"', choice1: 'il dit "non"', choice2: 'il dit "oui"', choice3: 'a\\b' },
    { question: 'Barre oblique', exactAnswer: "a\\b'", choice1: 'a\\b', choice2: "a\\b'", choice3: "a'b" },
    ...Array.from({ length: 3 }, () => ({ ...blank })),
    { question: 'Dixième', exactAnswer: 'oui', choice1: 'non', choice2: 'peut-être', choice3: 'oui' },
  ],
};

let browser;
let pagePath;
let blankPagePath;

before(async () => {
  pagePath = buildPage(record, 'choix');
  blankPagePath = buildPage({ type: 'choice', questions: Array.from({ length: 10 }, () => ({ ...blank })) }, 'vide');
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
});

function radio(page, n, index) {
  return page.locator(`form[name="voca"] input[type="radio"][name="repetud${n}"]`).nth(index);
}

async function validate(page, n) {
  await page.locator('form[name="voca"] input[value="Valider"]').nth(n - 1).click();
}

async function pick(page, n, index) {
  await radio(page, n, index).click();
  await validate(page, n);
}

// The three answer fields of question n and the running result.
async function state(page, n) {
  const value = (name) => page.inputValue(`form[name="voca"] input[name="${name}"]`);
  return { nom: await value(`nom${n}`), app: await value(`app${n}`), point: await value(`point${n}`), result: await value('result') };
}

async function checked(page, n) {
  return page.locator(`input[name="repetud${n}"]`).evaluateAll((list) => list.map((r) => r.checked));
}

test('a right choice scores 5/5, a wrong one in another question 0/5', async () => {
  const { page, context, errors, alerts } = await openPage(browser, pagePath);
  assert.deepEqual(await state(page, 1), { nom: '', app: '', point: '', result: '' });

  await pick(page, 1, 1);
  assert.deepEqual(await state(page, 1), { nom: 'logou', app: 'Bravo', point: '5/5', result: '5/5' });

  await pick(page, 10, 0);
  assert.deepEqual(await state(page, 10), { nom: 'oui', app: '!Aie!', point: '0/5', result: '5/10' });
  // Question 1 keeps its own fields.
  assert.deepEqual(await state(page, 1), { nom: 'logou', app: 'Bravo', point: '5/5', result: '5/10' });

  await pick(page, 2, 2);
  assert.equal((await state(page, 2)).result, '10/15');
  // The choice last left is kept in the hidden form.
  assert.equal(await page.inputValue('form[name="rep"] input[name="q1"]'), 'logou');
  assert.deepEqual(errors, []);
  assert.deepEqual(alerts, []);
  await context.close();
});

test('"Valider" without a choice asks for one; the question can be validated afterwards', async () => {
  const { page, context, errors, alerts } = await openPage(browser, pagePath);
  await validate(page, 2);
  assert.deepEqual(alerts, ['choisissez une solution.']);
  assert.deepEqual(await state(page, 2), { nom: '', app: '', point: '', result: '' });

  await pick(page, 2, 0);
  assert.deepEqual(await state(page, 2), { nom: 'homme', app: '!Aie!', point: '0/5', result: '0/5' });
  assert.deepEqual(alerts, ['choisissez une solution.']);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a validated choice cannot be changed and a second "Valider" changes nothing', async () => {
  const { page, context, errors, alerts } = await openPage(browser, pagePath);
  await pick(page, 1, 0);
  const after1 = await state(page, 1);
  assert.deepEqual(after1, { nom: 'logou', app: '!Aie!', point: '0/5', result: '0/5' });

  await radio(page, 1, 1).click();
  assert.deepEqual(await checked(page, 1), [true, false, false]);
  await radio(page, 1, 2).click();
  assert.deepEqual(await checked(page, 1), [true, false, false]);

  await validate(page, 1);
  await validate(page, 1);
  assert.deepEqual(await state(page, 1), after1);
  assert.deepEqual(errors, []);
  assert.deepEqual(alerts, []);
  await context.close();
});

test('quotes, backslashes and Greek letters in answers are validated as typed', async () => {
  const { page, context, errors, alerts } = await openPage(browser, pagePath);
  await pick(page, 3, 0);
  assert.deepEqual(await state(page, 3), { nom: "l'homme", app: 'Bravo', point: '5/5', result: '5/5' });
  await pick(page, 4, 1);
  assert.deepEqual(await state(page, 4), { nom: 'ἀνήρ', app: 'Bravo', point: '5/5', result: '10/10' });
  await pick(page, 5, 1);
  assert.deepEqual(await state(page, 5), { nom: 'il dit "oui"', app: 'Bravo', point: '5/5', result: '15/15' });
  await pick(page, 6, 1);
  assert.deepEqual(await state(page, 6), { nom: "a\\b'", app: 'Bravo', point: '5/5', result: '20/20' });
  // A choice that only looks like the answer is still wrong.
  const reopened = await openPage(browser, pagePath);
  await pick(reopened.page, 6, 0);
  assert.equal((await state(reopened.page, 6)).app, '!Aie!');
  await reopened.context.close();

  // The Greek question and choices are shown as written, the teacher's markup as markup.
  const rows = page.locator('form[name="voca"] table tr');
  assert.equal((await rows.nth(4).locator('td').first().textContent()).trim(), 'Que veut dire ἀνήρ ?');
  assert.deepEqual(await rows.nth(4).locator('td').nth(1).locator('font').allTextContents(), ['ἄνθρωπος', 'ἀνήρ', 'γυνή']);
  assert.equal(await rows.nth(1).locator('td').first().locator('i').textContent(), 'logos');
  assert.deepEqual(await page.locator('input[name="repetud5"]').evaluateAll((l) => l.map((r) => r.value)),
    ['il dit "non"', 'il dit "oui"', 'a\\b']);
  assert.deepEqual(errors, []);
  assert.deepEqual(alerts, []);
  await context.close();
});

test('an empty exercise has ten questions, each right with any choice', async () => {
  const { page, context, errors, alerts } = await openPage(browser, blankPagePath);
  assert.equal(await page.locator('form[name="voca"] input[value="Valider"]').count(), 10);
  await pick(page, 10, 2);
  assert.deepEqual(await state(page, 10), { nom: '', app: 'Bravo', point: '5/5', result: '5/5' });
  assert.deepEqual(errors, []);
  assert.deepEqual(alerts, []);
  await context.close();
});
