// ESLint (flat config): the scripts that the modern pages carry, each read
// as a classic browser script. The shared script (src/core/modern_page.js)
// and a type's own script share one scope in the page: the type's names the
// shared functions it uses in a "global" comment.
import js from '@eslint/js';
import globals from 'globals';

export default [
  {
    files: ['src/**/*.js'],
    ...js.configs.recommended,
    languageOptions: {
      ecmaVersion: 2021,
      sourceType: 'script',
      globals: { ...globals.browser },
    },
  },
  {
    // The SCORM runtime runs in the pages of a learning platform's players,
    // written without the optional catch binding of ES2019.
    files: ['src/core/scorm/scorm_runtime.js'],
    rules: { 'no-unused-vars': ['error', { caughtErrors: 'none' }] },
  },
];
